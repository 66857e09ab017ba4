/*
 * Turns notes into samples and mixes them into a wave, computing the instruments from formulas and
 * seeded noise. RenderNote makes a mono buffer covering the held length plus Tail, fills it sample
 * by sample from Sample or in one go from HarpString, then applies gain and pan while adding it to
 * the output and the optional send. Sample keeps no state between calls: the note, time, index and
 * seed decide its result, so the same note renders identically again. Envelopes have to reach zero
 * within Tail, because rendering stops there.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tvgen {

// Hashes seed and index with 64-bit multiplies and shifts, so values can be fetched in any order
// and nothing is stored. A negative index wraps modulo 2^64, which the noise voices rely on when
// they ask for i - 1 at i = 0.
float Noise(uint64_t seed, int64_t index) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly. Dividing by 2^23 gives [0, 2), so the largest value,
    // 2^24 - 1, ends just below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

// Twelve steps double the frequency: 81 gives 880 Hz, 57 gives 220 Hz. Fractional notes work too.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The integral of f1 + (f0 - f1) exp(-t / tau), zero at t = 0. Multiplying the momentary frequency
// by t instead would give the wrong pitch, because phase accumulates over the whole glide.
double GlidePhase(double t, double f0, double f1, double tau) {
    return kTau * (f1 * t + (f0 - f1) * tau * (1.0 - std::exp(-t / tau)));
}

// Testing t >= attack first lets an attack of zero return 1 without reaching the division.
double Attack(double t, double attack) {
    if (t >= attack) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(M_PI * t / attack);
}

namespace {

// exp(-0.15 k): how much softer each harmonic of the pad is.
const std::array<double, 16> kPadRolloff = [] {
    // The pad counts harmonics from 1 to at most 14, so 16 entries cover its indexes and entry 0
    // goes unused. Raising that limit past 15 needs a larger array.
    std::array<double, 16> a{};
    for (size_t k = 0; k < a.size(); ++k) a[k] = std::exp(-0.15 * static_cast<double>(k));
    return a;
}();

// Envelope after the note is let go: a smooth fall to exactly zero over `release`.
double Release(double t, double length, double release) {
    if (t <= length) return 1.0;
    const double u = (t - length) / release;
    return u >= 1 ? 0.0 : 0.5 + 0.5 * std::cos(M_PI * u);
}

// t and i are the same moment in seconds and in samples; the noise needs i. Kick, Hat, Snare,
// Shaker and Rim ignore both pitch and held length. A release here has to end by n.length + Tail:
// Bell holds until length + 1.8 and fades for 0.7, which is exactly its Tail of 2.5, so change
// those numbers together.
double Sample(const Note& n, double t, int64_t i, uint64_t seed) {
    const double f = NoteHz(n.midi);
    switch (n.instrument) {
        case Instrument::Pad: {
            // Two slightly detuned band-limited saws, softened towards the top harmonics,
            // with a slow shimmer so held chords breathe.
            double v = 0;
            // Keeps harmonics under about 9 kHz to avoid aliasing: at 1760 Hz only 5 are summed,
            // at 440 Hz the cap of 14 applies. A very high note still gets its fundamental.
            const int top = std::max(1, std::min(14, static_cast<int>(9000 / f)));
            for (double detune : {0.9982, 1.0018}) {
                // Harmonic k is sin(k * phase): one sine and cosine per saw, the rest by the
                // recurrence sin(k x) = 2 cos(x) sin((k - 1) x) - sin((k - 2) x).
                const double phase = kTau * f * detune * t + detune;
                // The two saws differ by 0.36% in pitch, so at 440 Hz they beat about 1.6 times a
                // second.
                const double c2 = 2 * std::cos(phase);
                double prev = 0, cur = std::sin(phase);
                for (int k = 1; k <= top; ++k) {
                    v += cur / k * kPadRolloff[k];
                    const double next = c2 * cur - prev;
                    prev = cur;
                    cur = next;
                }
            }
            // Adding f to the slow sine's phase makes different notes of a chord swell at
            // different moments.
            const double breathe = 1 + 0.12 * std::sin(kTau * 0.23 * t + f);
            return 0.5 * v * breathe * Attack(t, 0.7) * Release(t, n.length, Tail(n.instrument));
        }
        case Instrument::Pluck: {
            const double v = std::sin(kTau * f * t) + 0.35 * std::sin(2 * kTau * f * t) * std::exp(-t / 0.1) +
                             0.15 * std::sin(3 * kTau * f * t) * std::exp(-t / 0.05);
            // This fade is over 0.15 s after the note ends, inside the 0.9 s Tail; the rest of the
            // buffer is zeros.
            return v * Attack(t, 0.003) * std::exp(-t / 0.3) * Release(t, n.length, 0.15);
        }
        case Instrument::Bell: {
            // Modulation depth falls from 1.6 towards 0, so the strike is rich in partials and the
            // ring settles to a near-pure sine. The 3.5 ratio puts partials off the harmonic
            // series.
            const double index = 1.6 * std::exp(-t / 0.3);
            const double v = std::sin(kTau * f * t + index * std::sin(kTau * f * 3.5 * t));
            return v * Attack(t, 0.002) * std::exp(-t / 0.8) * Release(t, n.length + 1.8, 0.7);
        }
        case Instrument::Bass: {
            const double v =
                std::sin(kTau * f * t) + 0.3 * std::sin(2 * kTau * f * t) + 0.08 * std::sin(3 * kTau * f * t);
            // Unlike the plucked voices this one sustains: the level settles at 0.6 for as long as
            // the note is held.
            return v * Attack(t, 0.008) * (0.6 + 0.4 * std::exp(-t / 0.15)) *
                   Release(t, n.length, Tail(n.instrument));
        }
        case Instrument::Kick: {
            const double v = std::sin(GlidePhase(t, 120.0, 48.0, 0.03));
            return v * Attack(t, 0.002) * std::exp(-t / 0.14) * Release(t, 0.3, 0.15);
        }
        case Instrument::Hat: {
            // First difference of white noise: mostly the top of the spectrum.
            const double v = Noise(seed, i) - Noise(seed, i - 1);
            return 0.5 * v * Attack(t, 0.001) * std::exp(-t / 0.025) * Release(t, 0.06, 0.06);
        }
        case Instrument::Snare: {
            // Subtracting the tap two samples back favours the middle of the band: gain is 1.6 at
            // a quarter of the sample rate but 0.4 at both ends.
            const double noise = Noise(seed, i) - 0.6 * Noise(seed, i - 2);
            const double tone = std::sin(GlidePhase(t, 260.0, 180.0, 0.02));
            return (0.6 * noise * std::exp(-t / 0.07) + 0.5 * tone * std::exp(-t / 0.05)) * Attack(t, 0.001) *
                   Release(t, 0.15, 0.15);
        }
        case Instrument::EPiano: {
            // A tine piano: a sine carrier with a modulator at the same frequency whose
            // depth fades (the bright strike mellows), plus a faint high tine ping.
            const double index = 0.75 + 1.6 * std::exp(-t / 0.45);
            const double body = std::sin(kTau * f * t + index * std::sin(kTau * f * t));
            const double tine = 0.14 * std::sin(kTau * f * 7.0 * t) * std::exp(-t / 0.04) +
                                0.05 * std::sin(kTau * f * 14.0 * t) * std::exp(-t / 0.015);
            // Higher notes die sooner: the time constant is 1.4 s at 261.6 Hz and about 1.06 s an
            // octave up.
            const double decay = std::exp(-t / (1.4 * std::pow(261.6 / f, 0.4)));
            const double trem = 1 + 0.06 * std::sin(kTau * 4.5 * t);
            return (body + tine) * decay * trem * Attack(t, 0.004) * Release(t, n.length, Tail(n.instrument));
        }
        case Instrument::Marimba: {
            // Wooden bar: the fundamental and its bright fourth-harmonic overtone, which dies fast.
            const double decay = std::exp(-t / (0.55 * std::pow(261.6 / f, 0.5)));
            const double v = std::sin(kTau * f * t) +
                             0.42 * std::sin(kTau * f * 3.93 * t) * std::exp(-t / 0.06) +
                             0.14 * std::sin(kTau * f * 9.2 * t) * std::exp(-t / 0.015);
            return v * decay * Attack(t, 0.0025) * Release(t, n.length + 0.6, 0.3);
        }
        case Instrument::MusicBox: {
            const double v = std::sin(kTau * f * t) +
                             0.3 * std::sin(kTau * f * 2.0 * t) * std::exp(-t / 0.4) +
                             0.14 * std::sin(kTau * f * 5.1 * t) * std::exp(-t / 0.08) +
                             0.05 * std::sin(kTau * f * 8.6 * t) * std::exp(-t / 0.03);
            return v * std::exp(-t / 1.1) * Attack(t, 0.002) * Release(t, n.length + 1.2, 0.6);
        }
        case Instrument::Shaker: {
            // Noise through a soft band (difference of two smoothed taps) with a swell-in.
            const double v =
                (Noise(seed, i) + Noise(seed, i - 1)) - (Noise(seed, i - 3) + Noise(seed, i - 4));
            const double env = Attack(t, 0.006) * std::exp(-t / 0.035);
            // Four noise taps are summed, so the factor 0.25 keeps the result within -1 to 1.
            return 0.25 * v * env * Release(t, 0.08, 0.04);
        }
        case Instrument::Rim: {
            const double tone = std::sin(kTau * 1650 * t) * std::exp(-t / 0.009) +
                                0.6 * std::sin(kTau * 820 * t) * std::exp(-t / 0.014);
            const double click = (Noise(seed, i) - Noise(seed, i - 1)) * std::exp(-t / 0.003);
            return (0.7 * tone + 0.15 * click) * Attack(t, 0.0008) * Release(t, 0.05, 0.03);
        }
        case Instrument::Harp:
            break;  // rendered with its own string model
    }
    // Harp ends here, but RenderNote sends it to HarpString before Sample is called.
    return 0;
}

// Karplus-Strong string: a delay line one period long, fed a soft burst and averaged on
// every pass, so the highs die first as on a real plucked string.
std::vector<float> HarpString(const Note& n, int64_t count, uint64_t seed) {
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    const double period = kSampleRate / NoteHz(n.midi);
    // The line holds whole samples: a period of 109.3 stores 109 and leaves 0.3 to the all-pass.
    // The minimum of 2 keeps the line usable for extremely high notes.
    const auto len = static_cast<size_t>(std::max(2.0, std::floor(period)));
    const double frac = period - static_cast<double>(len);  // all-pass tuning for the rest
    std::vector<float> line(len);
    // A low-passed burst: a mellow pluck rather than a bright twang.
    float lp = 0, lp2 = 0;
    // The first len steps only let the two smoothing filters settle; the second len steps are
    // stored.
    for (size_t k = 0; k < 2 * len; ++k) {
        lp += 0.5f * (Noise(seed, static_cast<int64_t>(k)) - lp);
        lp2 += 0.5f * (lp - lp2);
        if (k >= len) line[k - len] = lp2;
    }
    // Averaging passes a constant offset unchanged, so without removing the mean it would linger
    // in the string and fade only through the loss.
    float mean = 0;
    for (float v : line) mean += v;
    mean /= static_cast<float>(len);
    for (float& v : line) v -= mean;
    const double c = (1 - frac) / (1 + frac);
    double apX = 0, apY = 0;
    // The loss applies once per trip round the line. A 220 Hz string makes 352 trips in 1.6 s, and
    // 352 such factors multiply to one half.
    const double loss = std::pow(0.5, 1.0 / (NoteHz(n.midi) * 1.6));  // about -6 dB per 1.6 s
    size_t pos = 0;
    float prev = 0;
    for (int64_t i = 0; i < count; ++i) {
        // The slot is read before it is overwritten; the filtered value written back is heard len
        // samples later.
        const float cur = line[pos];
        const double avg = 0.5 * (cur + prev) * loss;
        prev = cur;
        const double y = c * avg + apX - c * apY;  // fractional delay
        apX = avg;
        apY = y;
        line[pos] = static_cast<float>(y);
        pos = (pos + 1) % len;
        const double t = static_cast<double>(i) / kSampleRate;
        // The envelope shapes only the output, leaving the circulating string untouched.
        out[static_cast<size_t>(i)] =
            static_cast<float>(cur * Attack(t, 0.004) * Release(t, n.length, Tail(n.instrument)));
    }
    return out;
}

}  // namespace

// Pad, Bass, EPiano and Harp also use this value directly as their release time, so changing it
// alters their fade as well as the buffer length.
double Tail(Instrument i) {
    switch (i) {
        case Instrument::Pad:
            return 1.8;
        case Instrument::Pluck:
            return 0.9;
        case Instrument::Bell:
            return 2.5;
        case Instrument::Bass:
            return 0.08;
        case Instrument::Kick:
            return 0.45;
        case Instrument::Hat:
            return 0.12;
        case Instrument::Snare:
            return 0.3;
        case Instrument::EPiano:
            return 0.35;
        case Instrument::Marimba:
            return 0.9;
        case Instrument::MusicBox:
            return 1.8;
        case Instrument::Harp:
            return 1.2;
        case Instrument::Shaker:
            return 0.12;
        case Instrument::Rim:
            return 0.08;
    }
    return 0;
}

void RenderNote(Wave& wave, const Note& note, bool wrap, Wave* send) {
    const auto first = static_cast<int64_t>(std::llround(note.start * kSampleRate));
    const auto count = static_cast<int64_t>(std::ceil((note.length + Tail(note.instrument)) * kSampleRate));
    // Start sample and instrument give the seed, so repeated hits differ in noise while a second
    // render of the same note matches the first.
    const uint64_t seed = static_cast<uint64_t>(first) * 31 + static_cast<uint64_t>(note.instrument);
    std::vector<float> mono;
    if (note.instrument == Instrument::Harp) {
        mono = HarpString(note, count, seed);
    } else {
        mono.resize(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
            mono[static_cast<size_t>(i)] =
                static_cast<float>(Sample(note, static_cast<double>(i) / kSampleRate, i, seed));
    }
    // Equal-power pan.
    const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0) * M_PI / 4;
    // The centre gives gain 1 on both sides, and hard left gives about 1.414 and 0, so the squares
    // add up to 2 at any pan.
    const float gl = wave.Channels() == 1 ? 1.0f : static_cast<float>(std::cos(angle) * M_SQRT2);
    const float gr = static_cast<float>(std::sin(angle) * M_SQRT2);
    for (int64_t i = 0; i < count; ++i) {
        const float v = mono[static_cast<size_t>(i)] * note.gain;
        // The send is an extra copy: the main wave gets the full note whatever the send level. A
        // null send is skipped.
        for (Wave* w : {&wave, send}) {
            if (!w) continue;
            const float k = w == send ? note.send : 1.0f;
            if (k == 0) continue;
            if (w->Channels() == 1) {
                w->Add(first + i, 0, v * k, wrap);
            } else {
                w->Add(first + i, 0, v * gl * k, wrap);
                w->Add(first + i, 1, v * gr * k, wrap);
            }
        }
    }
}

}  // namespace tvgen
