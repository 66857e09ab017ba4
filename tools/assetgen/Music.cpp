#include "Music.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace tvgen {
namespace {

// Writes notes in beats; a touch of human timing and touch keeps the parts from
// sounding stamped out.
class Writer {
public:
    explicit Writer(Song& song) : song_(song) {}

    void Add(Instrument ins, double beat, double beats, double midi, float gain, float pan, float send,
             double humanize = 0.006) {
        const uint64_t key = static_cast<uint64_t>(song_.notes.size()) + 977;
        const double jitter = humanize * Noise(key, 1);
        const float touch = 1.0f + 0.08f * Noise(key, 2);
        const double start = std::max(0.0, beat * song_.Beat() + jitter);
        song_.notes.push_back({ins, start, beats * song_.Beat(), midi, gain * touch, pan, send});
    }
    double Bar(int bar) const { return bar * song_.beatsPerBar; }

private:
    Song& song_;
};

struct Chord {
    std::vector<double> voicing;  // the keyboard's notes
    double bass;                  // root in the bass register
};

}  // namespace

// ---- gameplay: F major, 96 bpm, 16 bars ----------------------------------------------------------------

Song GameplaySong() {
    Song s{"GameplayMusic", 96, 16, 4, {}};
    Writer w(s);
    // Two eight-bar phrases; bars 8 and 16 split into two chords (half a bar each).
    const std::vector<std::vector<Chord>> bars = {
        {{{57, 60, 64, 67}, 41}},                          // Fmaj9
        {{{53, 57, 60, 64}, 38}},                          // Dm9
        {{{53, 57, 58, 62}, 34}},                          // Bbmaj7
        {{{52, 57, 60, 62}, 36}},                          // C6/9
        {{{53, 57, 60, 64}, 41}},                          // Fmaj7
        {{{55, 57, 60, 64}, 45}},                          // Am7
        {{{53, 57, 58, 62}, 46}},                          // Bbmaj7
        {{{53, 55, 60, 62}, 36}, {{52, 55, 60, 62}, 36}},  // Csus4 -> Cadd9
        {{{53, 57, 60, 62}, 38}},                          // Dm7
        {{{52, 55, 57, 60}, 45}},                          // Am7
        {{{53, 57, 58, 62}, 46}},                          // Bbmaj7
        {{{53, 57, 60, 64}, 45}},                          // F/A
        {{{53, 55, 58, 62}, 43}},                          // Gm7
        {{{52, 55, 57, 60}, 45}},                          // Am7
        {{{53, 57, 58, 62}, 46}},                          // Bbmaj7
        {{{53, 55, 60, 62}, 36}, {{52, 55, 58, 60}, 36}},  // Csus4 -> C7
    };
    // The tune on the marimba: {bar, beat, beats, note}.
    struct M {
        int bar;
        double beat, beats, midi;
    };
    // One line per bar.
    // clang-format off
    const std::vector<M> tune = {
        {0, 0, 1, 72},    {0, 1, .5, 69},   {0, 1.5, .5, 72}, {0, 2, 1, 74},    {0, 3, 1, 72},
        {1, 0, 1.5, 69},  {1, 1.5, .5, 67}, {1, 2, 2, 65},
        {2, 0, 1, 74},    {2, 1, .5, 72},   {2, 1.5, .5, 74}, {2, 2, 1, 77},    {2, 3, 1, 74},
        {3, 0, 2, 72},    {3, 2, 1, 67},    {3, 3, 1, 69},
        {4, 0, 1, 72},    {4, 1, .5, 69},   {4, 1.5, .5, 72}, {4, 2, 1, 77},    {4, 3, 1, 76},
        {5, 0, 1.5, 76},  {5, 1.5, .5, 74}, {5, 2, 2, 72},
        {6, 0, .5, 74},   {6, .5, .5, 72},  {6, 1, 1, 69},    {6, 2, 1, 65},    {6, 3, 1, 67},
        {7, 0, 3, 67},    {7, 3.5, .5, 72},
        {8, 0, 1.5, 77},  {8, 1.5, .5, 76}, {8, 2, 1, 74},    {8, 3, 1, 69},
        {9, 0, 1.5, 72},  {9, 1.5, .5, 74}, {9, 2, 2, 76},
        {10, 0, 1, 77},   {10, 1, 1, 74},   {10, 2, 1.5, 81}, {10, 3.5, .5, 79},
        {11, 0, 2, 77},   {11, 2, 1, 72},   {11, 3, 1, 74},
        {12, 0, 1.5, 74}, {12, 1.5, .5, 77}, {12, 2, 1, 79},  {12, 3, 1, 77},
        {13, 0, 1.5, 76}, {13, 1.5, .5, 72}, {13, 2, 2, 69},
        {14, 0, 1, 70},   {14, 1, 1, 74},   {14, 2, 1, 77},   {14, 3, .5, 76},  {14, 3.5, .5, 74},
        {15, 0, 3, 72},
    };
    // clang-format on
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = w.Bar(bar);
        const auto& chords = bars[static_cast<size_t>(bar)];
        const bool second = bar >= 8;
        // Electric piano comping: a held chord, then light off-beat touches.
        struct Hit {
            double beat, beats;
            float gain;
        };
        const Hit hits[] = {{0, 1.4, 0.9f}, {1.5, 0.9, 0.55f}, {2.5, 0.45, 0.45f}, {3, 0.9, 0.6f}};
        for (const Hit& h : hits) {
            const Chord& c = chords.size() > 1 && h.beat >= 2 ? chords[1] : chords[0];
            for (size_t k = 0; k < c.voicing.size(); ++k)
                w.Add(Instrument::EPiano, b0 + h.beat + 0.004 * static_cast<double>(k), h.beats, c.voicing[k],
                      0.2f * h.gain, -0.25f + 0.15f * static_cast<float>(k), 0.3f);
        }
        // A soft pad under the second phrase, and under the last half of the first.
        if (second || bar >= 4) {
            const Chord& c = chords[0];
            for (size_t k = 0; k < c.voicing.size(); ++k)
                w.Add(Instrument::Pad, b0, chords.size() > 1 ? 2 : 4, c.voicing[k] + 12,
                      second ? 0.05f : 0.035f, k % 2 ? 0.5f : -0.5f, 0.6f, 0);
            if (chords.size() > 1)
                for (size_t k = 0; k < chords[1].voicing.size(); ++k)
                    w.Add(Instrument::Pad, b0 + 2, 2, chords[1].voicing[k] + 12, second ? 0.05f : 0.035f,
                          k % 2 ? 0.5f : -0.5f, 0.6f, 0);
        }
        // Bass: root, fifth, root, and the octave to lift into the next bar.
        for (size_t half = 0; half < chords.size(); ++half) {
            const double r = chords[half].bass;
            const double o = b0 + 2.0 * static_cast<double>(half);
            if (chords.size() == 1) {
                w.Add(Instrument::Bass, o, 1.3, r, 0.3f, 0, 0);
                w.Add(Instrument::Bass, o + 1.5, 0.4, r + 7, 0.22f, 0, 0);
                w.Add(Instrument::Bass, o + 2, 1.3, r, 0.27f, 0, 0);
                w.Add(Instrument::Bass, o + 3.5, 0.4, r + 12, 0.2f, 0, 0);
            } else {
                w.Add(Instrument::Bass, o, 1.3, r, 0.29f, 0, 0);
                w.Add(Instrument::Bass, o + 1.5, 0.4, r + (half ? 7 : 5), 0.2f, 0, 0);
            }
        }
        // Drums: a gentle kick, rim on two and four, a shaker in sixteenths.
        w.Add(Instrument::Kick, b0, 0.3, 0, 0.4f, 0, 0, 0);
        w.Add(Instrument::Kick, b0 + 2.5, 0.3, 0, 0.3f, 0, 0, 0);
        if (bar % 2 == 1) w.Add(Instrument::Kick, b0 + 2, 0.3, 0, 0.22f, 0, 0, 0);
        w.Add(Instrument::Rim, b0 + 1, 0.1, 0, 0.2f, 0.15f, 0.25f);
        w.Add(Instrument::Rim, b0 + 3, 0.1, 0, 0.2f, 0.15f, 0.25f);
        if (bar % 8 == 7) {
            w.Add(Instrument::Rim, b0 + 3.5, 0.1, 0, 0.12f, 0.25f, 0.25f);
            w.Add(Instrument::Rim, b0 + 3.75, 0.1, 0, 0.14f, 0.3f, 0.25f);
        }
        for (int q = 0; q < 16; ++q) {
            const float accent = q % 4 == 2 ? 1.0f : (q % 2 == 0 ? 0.6f : 0.35f);
            w.Add(Instrument::Shaker, b0 + q * 0.25 + (q % 2 ? 0.03 : 0), 0.1, 0, 0.34f * accent, 0.35f,
                  0.15f);
        }
        // Second phrase: a quiet harp arpeggio answers the tune.
        if (second) {
            const Chord& c = chords[0];
            const int order[] = {0, 2, 1, 3, 2, 1, 3, 2};
            for (int e = 0; e < 8; ++e) {
                const Chord& cc = chords.size() > 1 && e >= 4 ? chords[1] : c;
                w.Add(Instrument::Harp, b0 + e * 0.5, 0.6, cc.voicing[static_cast<size_t>(order[e])] + 12,
                      0.13f, 0.55f, 0.35f);
            }
        }
    }
    for (const M& m : tune) {
        w.Add(Instrument::Marimba, w.Bar(m.bar) + m.beat, m.beats, m.midi, 0.34f, -0.2f, 0.3f);
        // The second time round a music box doubles the tune an octave up.
        if (m.bar >= 8)
            w.Add(Instrument::MusicBox, w.Bar(m.bar) + m.beat, m.beats, m.midi + 12, 0.07f, 0.3f, 0.5f);
    }
    return s;
}

// ---- menu: C major, 70 bpm, 8 bars ---------------------------------------------------------------------

Song MenuSong() {
    Song s{"MenuMusic", 70, 8, 4, {}};
    Writer w(s);
    const std::vector<Chord> chords = {
        {{48, 55, 59, 62, 64}, 36},  // Cmaj9
        {{45, 52, 55, 59, 60}, 33},  // Am9
        {{41, 48, 55, 57, 59}, 41},  // Fmaj9(#11)
        {{43, 50, 55, 57, 60}, 43},  // Gsus4(add9)
        {{48, 55, 59, 62, 64}, 36},  // Cmaj9
        {{40, 47, 55, 59, 62}, 40},  // Em7
        {{41, 48, 55, 57, 60}, 41},  // Fmaj9
        {{43, 50, 55, 57, 62}, 43},  // Gsus
    };
    struct M {
        int bar;
        double beat, beats, midi;
    };
    // One line per bar.
    // clang-format off
    const std::vector<M> tune = {
        {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 1, 74}, {1, 0, 3, 72}, {1, 3, 1, 76},
        {2, 0, 2, 81}, {2, 2, 1, 79}, {2, 3, 1, 76}, {3, 0, 4, 74},
        {4, 0, 2, 76}, {4, 2, 1, 79}, {4, 3, 1, 83}, {5, 0, 3, 79}, {5, 3, 1, 76},
        {6, 0, 1.5, 81}, {6, 1.5, .5, 79}, {6, 2, 1, 76}, {6, 3, 1, 72}, {7, 0, 3, 74},
    };
    // clang-format on
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = w.Bar(bar);
        const Chord& c = chords[static_cast<size_t>(bar)];
        for (size_t k = 1; k < c.voicing.size(); ++k)
            w.Add(Instrument::Pad, b0, 4, c.voicing[k], 0.06f, k % 2 ? 0.6f : -0.6f, 0.7f, 0);
        w.Add(Instrument::Bass, b0, 3.6, c.bass, 0.2f, 0, 0, 0);
        w.Add(Instrument::Bass, b0 + 3, 0.9, c.bass + 7, 0.1f, 0, 0, 0);
        // The harp rolls up through the chord and back down, in eighths.
        const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const double m = c.voicing[static_cast<size_t>(order[e])] + 12;
            w.Add(Instrument::Harp, b0 + e * 0.5, 0.8, m, e == 0 ? 0.2f : 0.15f,
                  -0.35f + 0.1f * static_cast<float>(e), 0.45f, 0.01);
        }
    }
    for (const M& m : tune)
        w.Add(Instrument::MusicBox, w.Bar(m.bar) + m.beat, m.beats, m.midi, 0.2f, 0.15f, 0.55f, 0.01);
    return s;
}

// ---- intro: D major, 63 bpm, 8 bars --------------------------------------------------------------------

Song IntroSong() {
    Song s{"IntroMusic", 63, 8, 4, {}};
    Writer w(s);
    const std::vector<std::vector<Chord>> bars = {
        {{{50, 57, 62, 66}, 38}},                          // D
        {{{47, 54, 57, 62}, 35}},                          // Bm7
        {{{43, 54, 59, 62}, 43}},                          // Gmaj7
        {{{45, 52, 57, 62}, 45}, {{45, 52, 57, 61}, 45}},  // Asus4 -> A
        {{{42, 57, 62, 66}, 42}},                          // D/F#
        {{{43, 54, 59, 62}, 43}},                          // Gmaj7
        {{{40, 55, 59, 62}, 40}},                          // Em7
        {{{45, 52, 57, 62}, 45}, {{45, 52, 55, 61}, 45}},  // Asus4 -> A7
    };
    struct M {
        int bar;
        double beat, beats, midi;
    };
    // One line per bar.
    // clang-format off
    const std::vector<M> tune = {
        {0, 0, 1, 78}, {0, 1, 1, 81}, {0, 2, 1.5, 86}, {0, 3.5, .5, 85},
        {1, 0, 2, 83}, {1, 2, 1, 81}, {1, 3, 1, 78},
        {2, 0, 1, 79}, {2, 1, 1, 83}, {2, 2, 1, 86}, {2, 3, 1, 88},
        {3, 0, 3, 81},
        {4, 0, 1, 78}, {4, 1, 1, 81}, {4, 2, 1.5, 86}, {4, 3.5, .5, 88},
        {5, 0, 2, 90}, {5, 2, 1, 88}, {5, 3, 1, 86},
        {6, 0, 1.5, 83}, {6, 1.5, .5, 86}, {6, 2, 1, 88}, {6, 3, 1, 79},
        {7, 0, 2, 81}, {7, 2, 1, 76}, {7, 3, 1, 73},
    };
    // clang-format on
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = w.Bar(bar);
        const auto& chords = bars[static_cast<size_t>(bar)];
        for (size_t half = 0; half < chords.size(); ++half) {
            const Chord& c = chords[half];
            const double o = b0 + 2.0 * static_cast<double>(half);
            const double len = chords.size() > 1 ? 2 : 4;
            for (size_t k = 1; k < c.voicing.size(); ++k)
                w.Add(Instrument::Pad, o, len, c.voicing[k], 0.05f, k % 2 ? 0.55f : -0.55f, 0.7f, 0);
            w.Add(Instrument::Bass, o, len - 0.3, c.bass, 0.18f, 0, 0, 0);
            // A slow harp figure in the middle register: root, fifth, tenth, fifth.
            const int order[] = {0, 1, 2, 1};
            const int steps = chords.size() > 1 ? 2 : 4;
            for (int e = 0; e < steps; ++e)
                w.Add(Instrument::Harp, o + e, 1.2, c.voicing[static_cast<size_t>(order[e % 4])] + 12, 0.14f,
                      -0.3f, 0.45f, 0.01);
        }
    }
    for (const M& m : tune) {
        w.Add(Instrument::MusicBox, w.Bar(m.bar) + m.beat, m.beats, m.midi, 0.22f, 0.2f, 0.55f, 0.008);
        // A whisper of the tune an octave down on the second half, for warmth.
        if (m.bar >= 4)
            w.Add(Instrument::Marimba, w.Bar(m.bar) + m.beat, m.beats, m.midi - 12, 0.08f, -0.2f, 0.4f);
    }
    return s;
}

Wave RenderSong(const Song& song, float rmsTarget, float peakCeiling) {
    const auto frames = std::llround(song.Seconds() * kSampleRate);
    Wave dry(2, frames), send(2, frames);
    for (const Note& n : song.notes) RenderNote(dry, n, true, &send);
    ReverbSettings hall;
    hall.room = 0.82;
    hall.damp = 0.55;
    hall.preDelay = 0.02;
    AddReverb(send, dry, hall, 2.2f, true);
    // Tone: keep the rumble out, take the edge off the top.
    FilterWave(dry, Biquad::HighPass(40), true);
    FilterWave(dry, Biquad::LowShelf(150, -2), true);
    FilterWave(dry, Biquad::HighShelf(2500, 5), true);
    FilterWave(dry, Biquad::LowPass(14000), true);
    // Loud enough to sit with the other loops, but the peaks decide when they would clip.
    dry.NormalizeRms(rmsTarget);
    if (dry.Peak() > peakCeiling) dry.Normalize(peakCeiling);
    return dry;
}

}  // namespace tvgen
