#pragma once
#include <string>
#include <vector>

#include "Synth.h"
#include "Wave.h"

namespace tvgen {

/// One music loop: notes on a beat grid of whole bars, rendered so that the end runs
/// straight into the start (ringing notes and the reverb wrap around the loop point).
/// Tempos are chosen so the loop is a whole number of samples long.
struct Song {
    std::string name;
    double bpm = 90;
    int bars = 8;
    int beatsPerBar = 4;
    std::vector<Note> notes;

    double Beat() const { return 60.0 / bpm; }
    int Beats() const { return bars * beatsPerBar; }
    double Seconds() const { return Beats() * Beat(); }
};

/// The game's three loops: light and steady for play (also heard on the menus), calm
/// for the menus, a music-box lullaby for the intro.
Song GameplaySong();
Song MenuSong();
Song IntroSong();

/// The finished stereo loop: dry mix, reverb, tone shaping, at `rmsTarget` loudness and
/// never above `peakCeiling`.
Wave RenderSong(const Song& song, float rmsTarget, float peakCeiling);

}  // namespace tvgen
