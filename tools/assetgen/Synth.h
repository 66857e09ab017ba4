#pragma once
#include <cstdint>
#include <vector>

#include "Wave.h"

namespace tvgen {

constexpr double kTau = 6.283185307179586;

/// Repeatable white noise in [-1, 1): the same (seed, index) always gives the same value.
float Noise(uint64_t seed, int64_t index);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

/// Phase (radians) of an exponential glide from f0 to f1 with time constant tau, at t.
double GlidePhase(double t, double f0, double f1, double tau);

/// Raised-cosine attack from 0 to 1 over `attack` seconds.
double Attack(double t, double attack);

enum class Instrument {
    Pad,       // warm detuned strings, slow swell
    Pluck,     // soft sine pluck
    Bell,      // FM bell
    Bass,      // round electric bass
    Kick,      // soft kick drum
    Hat,       // closed hi-hat
    Snare,     // light snare
    EPiano,    // electric piano (FM tine)
    Marimba,   // wooden mallet
    MusicBox,  // music-box tine
    Harp,      // plucked string (Karplus-Strong)
    Shaker,    // soft shaker
    Rim,       // rim click
};

struct Note {
    Instrument instrument = Instrument::Pluck;
    double start = 0;   // seconds
    double length = 0;  // seconds held
    double midi = 60;
    float gain = 1;
    float pan = 0;   // -1 left .. 1 right (stereo waves only)
    float send = 0;  // share sent to the reverb bus
};

/// Seconds an instrument keeps sounding after its note is released.
double Tail(Instrument instrument);

/// Renders one note; anything past the end wraps to the start when `wrap` is set, which
/// is how a music loop keeps its ringing tails across the loop point. `send`, when given,
/// gets the note times its send level (the reverb bus).
void RenderNote(Wave& wave, const Note& note, bool wrap, Wave* send = nullptr);

}  // namespace tvgen
