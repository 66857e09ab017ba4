#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace tvgen {

float Noise(uint64_t seed, int64_t index) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double GlidePhase(double t, double f0, double f1, double tau) {
    return kTau * (f1 * t + (f0 - f1) * tau * (1.0 - std::exp(-t / tau)));
}

double Attack(double t, double attack) {
    if (t >= attack) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(M_PI * t / attack);
}

namespace {

// Seconds an instrument keeps sounding after its note is released.
double Tail(Instrument i) {
    switch (i) {
        case Instrument::Pad: return 1.2;
        case Instrument::Pluck: return 0.9;
        case Instrument::Bell: return 2.5;
        case Instrument::Bass: return 0.08;
        case Instrument::Kick: return 0.45;
        case Instrument::Hat: return 0.12;
        case Instrument::Snare: return 0.3;
    }
    return 0;
}

// Envelope after the note is let go: a smooth fall to exactly zero over `release`.
double Release(double t, double length, double release) {
    if (t <= length) return 1.0;
    const double u = (t - length) / release;
    return u >= 1 ? 0.0 : 0.5 + 0.5 * std::cos(M_PI * u);
}

double Sample(const Note& n, double t, int64_t i, uint64_t seed) {
    const double f = NoteHz(n.midi);
    switch (n.instrument) {
        case Instrument::Pad: {
            // Two slightly detuned band-limited saws, softened towards the top harmonics.
            double v = 0;
            for (double detune : {0.9985, 1.0015}) {
                for (int k = 1; k <= 8; ++k) {
                    v += std::sin(kTau * f * detune * k * t + k * detune) / k * std::exp(-0.45 * k);
                }
            }
            return 0.5 * v * Attack(t, 0.45) * Release(t, n.length, Tail(n.instrument));
        }
        case Instrument::Pluck: {
            const double v = std::sin(kTau * f * t) + 0.35 * std::sin(2 * kTau * f * t) * std::exp(-t / 0.1) +
                             0.15 * std::sin(3 * kTau * f * t) * std::exp(-t / 0.05);
            return v * Attack(t, 0.003) * std::exp(-t / 0.3) * Release(t, n.length, 0.15);
        }
        case Instrument::Bell: {
            const double index = 1.6 * std::exp(-t / 0.3);
            const double v = std::sin(kTau * f * t + index * std::sin(kTau * f * 3.5 * t));
            return v * Attack(t, 0.002) * std::exp(-t / 0.8) * Release(t, n.length + 1.8, 0.7);
        }
        case Instrument::Bass: {
            const double v = std::sin(kTau * f * t) + 0.3 * std::sin(2 * kTau * f * t) + 0.08 * std::sin(3 * kTau * f * t);
            return v * Attack(t, 0.006) * (0.6 + 0.4 * std::exp(-t / 0.15)) * Release(t, n.length, Tail(n.instrument));
        }
        case Instrument::Kick: {
            const double v = std::sin(GlidePhase(t, 130.0, 45.0, 0.035));
            return v * Attack(t, 0.001) * std::exp(-t / 0.16) * Release(t, 0.3, 0.15);
        }
        case Instrument::Hat: {
            // First difference of white noise: mostly the top of the spectrum.
            const double v = Noise(seed, i) - Noise(seed, i - 1);
            return 0.5 * v * Attack(t, 0.001) * std::exp(-t / 0.025) * Release(t, 0.06, 0.06);
        }
        case Instrument::Snare: {
            const double noise = Noise(seed, i) - 0.6 * Noise(seed, i - 2);
            const double tone = std::sin(GlidePhase(t, 260.0, 180.0, 0.02));
            return (0.6 * noise * std::exp(-t / 0.07) + 0.5 * tone * std::exp(-t / 0.05)) * Attack(t, 0.001) *
                   Release(t, 0.15, 0.15);
        }
    }
    return 0;
}

}  // namespace

void RenderNote(Wave& wave, const Note& note, bool wrap) {
    const auto first = static_cast<int64_t>(std::llround(note.start * kSampleRate));
    const auto count = static_cast<int64_t>(std::ceil((note.length + Tail(note.instrument)) * kSampleRate));
    const uint64_t seed = static_cast<uint64_t>(first) * 31 + static_cast<uint64_t>(note.instrument);
    // Equal-power pan.
    const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0) * M_PI / 4;
    const float gl = wave.Channels() == 1 ? 1.0f : static_cast<float>(std::cos(angle) * M_SQRT2);
    const float gr = static_cast<float>(std::sin(angle) * M_SQRT2);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float v = static_cast<float>(Sample(note, t, i, seed)) * note.gain;
        if (wave.Channels() == 1) {
            wave.Add(first + i, 0, v, wrap);
        } else {
            wave.Add(first + i, 0, v * gl, wrap);
            wave.Add(first + i, 1, v * gr, wrap);
        }
    }
}

}  // namespace tvgen
