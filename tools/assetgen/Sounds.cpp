/*
 * Builds each sound effect by evaluating a function of time sample by sample, then finishes it
 * with optional reverb, edge fades and a loudness match, and saves it as a WAV. The voices are
 * mixed from a few shared building blocks: decays, chimes, mallets and a swept noise filter. The
 * music loops are rendered in parallel after the effects and saved in a fixed order. Each saved
 * sound adds an entry to a JSON list, which is written last, so a failed save ends the run before
 * a new manifest appears.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <vector>

#include "Dsp.h"
#include "Music.h"
#include "Synth.h"
#include "Wave.h"

namespace tvgen {
namespace {

// Loudness: effects are matched on their loudest 50 ms (what the ear judges a short
// sound by), each at its own level; no sample may come near full scale.
constexpr float kEffectCeiling = 0.9f;
// Level and peak limit handed to RenderSong for each music track; the effects use their own levels
// from the table in WriteSounds.
constexpr float kMusicRms = 0.16f;
constexpr float kMusicCeiling = 0.85f;

using Voice = std::function<double(double t, int64_t i)>;

// Renders one channel of round(seconds * kSampleRate) frames. The voice is called once per frame
// in rising order, and voices that hold a filter depend on that order because each sample builds
// on the one before.
Wave Effect(double seconds, const Voice& voice) {
    Wave w(1, std::llround(seconds * kSampleRate));
    for (int64_t i = 0; i < w.Frames(); ++i) {
        w.At(i, 0) = static_cast<float>(voice(static_cast<double>(i) / kSampleRate, i));
    }
    return w;
}

// Falls to 1/e, about 0.37, after tau seconds. The zero before t = 0 lets a delayed part be
// written as Decay(t - start, tau); without it the exponential would grow above 1 there.
double Decay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}
// Multiplying hz by t gives the right phase only for a steady pitch. Gliding voices take the sine
// of an accumulated phase instead.
double Sine(double t, double hz) {
    return std::sin(kTau * hz * t);
}

// A soft chime: fundamental with quieter, shorter octave and twelfth; nothing before t = 0.
double Chime(double t, double midi, double tau, double attack = 0.003) {
    // Callers start a note late by passing t - start, so this guard is what keeps the note silent
    // until its turn.
    if (t < 0) return 0;
    const double f = NoteHz(midi);
    // The upper partials die sooner, so the tone mellows as it rings: with tau = 0.3 the octave
    // decays over 0.12 s and the twelfth over 0.06 s. The factor 3.01 instead of 3 keeps the
    // twelfth slightly out of tune with the fundamental.
    return Attack(t, attack) * (Sine(t, f) * Decay(t, tau) + 0.25 * Sine(t, 2 * f) * Decay(t, tau * 0.4) +
                                0.07 * Sine(t, 3.01 * f) * Decay(t, tau * 0.2));
}

// A wooden mallet: fundamental and a fast-dying fourth-ish overtone; `bend` starts the
// pitch a little sharp and lets it settle, which reads as a rubbery bounce.
double Mallet(double t, double midi, double tau, double bend = 0) {
    if (t < 0) return 0;
    const double f = NoteHz(midi);
    // A bend of 0.06 starts at 1.06 times the note, about a semitone sharp. Without a bend the
    // plain phase is enough.
    const double ph = bend > 0 ? GlidePhase(t, f * (1 + bend), f, 0.015) : kTau * f * t;
    // The overtone multiplies the same phase, so it follows the bend together with the
    // fundamental.
    return Attack(t, 0.002) * Decay(t, tau) * (std::sin(ph) + 0.25 * std::sin(3.93 * ph) * Decay(t, 0.02));
}

// Band-passed noise whose centre sweeps from f0 to f1 (exponentially) over the sound: a
// whoosh, a brush, a zip. A state-variable filter, so the sweep is smooth.
struct Sweep {
    // Frequencies are in Hz and must be above zero, since the sweep raises their ratio to a power.
    // The values seconds and q are divisors and must not be zero.
    double f0, f1, seconds, q;
    uint64_t seed;
    // Filter memory carried from sample to sample. The effects initialise only the five fields
    // above, so each sweep starts from silence.
    double low = 0, band = 0;
    double operator()(double t, int64_t i) {
        // Past the end of the sweep the centre stays at f1 and noise keeps coming; the callers
        // shape or cut it with their own envelope.
        const double u = std::clamp(t / seconds, 0.0, 1.0);
        // Equal times give equal pitch ratios: from 350 to 2600 Hz the halfway point is about 954
        // Hz, not 1475.
        const double f = f0 * std::pow(f1 / f0, u);
        // Limiting the centre to a fifth of the sample rate keeps g at or below 2 * sin(0.2 * pi),
        // about 1.18. This form of filter blows up when g grows too large.
        const double g = 2 * std::sin(M_PI * std::min(f, 0.2 * kSampleRate) / kSampleRate);
        const double x = Noise(seed, i);
        // The order matters: the high part uses the previous low and band, then band is updated,
        // then low takes the new band. A larger q subtracts less of band, so the noise rings more
        // narrowly around the centre.
        const double high = x - low - band / q;
        band += g * high;
        low += g * band;
        return band;
    }
};

// ---- the effects ---------------------------------------------------------------------------------------

Wave Click() {
    return Effect(0.09, [](double t, int64_t) {
        const double body = std::sin(GlidePhase(t, 1150, 720, 0.012)) * Decay(t, 0.02);
        const double knock = 0.3 * Sine(t, 2400) * Decay(t, 0.004);
        return Attack(t, 0.0015) * (body + knock);
    });
}

// Two chimes 60 ms apart, the second seven semitones (a fifth) higher and longer, so the sound
// ends on the upper note.
Wave StarEaten() {
    return Effect(
        0.5, [](double t, int64_t) { return 0.8 * Chime(t, 84, 0.09) + 0.75 * Chime(t - 0.06, 91, 0.15); });
}

Wave PixelStars() {
    return Effect(0.1, [](double t, int64_t) {
        // A glassy tink: an inharmonic pair, short, with a soft knock under it.
        const double f = NoteHz(88);
        return Attack(t, 0.0012) * (Sine(t, f) * Decay(t, 0.025) + 0.3 * Sine(t, f * 2.76) * Decay(t, 0.01) +
                                    0.35 * Sine(t, 660) * Decay(t, 0.015));
    });
}

Wave SpikeDamage() {
    Sweep grit{1400, 400, 0.25, 1.2, 7};
    // The lambda holds its own copy of the filter and must be mutable, because every call advances
    // that copy's state.
    Wave w = Effect(0.5, [grit](double t, int64_t i) mutable {
        const double thud = std::sin(GlidePhase(t, 240, 90, 0.05)) * Decay(t, 0.1);
        // Two close, falling tones beat against each other: an "ouch", not a crash.
        double buzz = 0;
        // The two tones start 23 Hz apart (415 - 392) and end 14 Hz apart (247 - 233), so the
        // beating slows as they fall.
        const double a = GlidePhase(t, 392, 233, 0.16), b = GlidePhase(t, 415, 247, 0.16);
        // Harmonics weighted by 1/k² add up to about 1.46 per tone, so the pair stays within 2.93
        // before the mix scales it. The division is not an integer one because the numerator is a
        // double.
        for (int k = 1; k <= 5; ++k) buzz += (std::sin(k * a) + std::sin(k * b)) / (k * k);
        return Attack(t, 0.003) *
               (0.5 * thud + 0.45 * buzz * Decay(t, 0.15) + 0.4 * grit(t, i) * Decay(t, 0.05));
    });
    // Filtering the finished mix softens the buzz harmonics and the grit together.
    FilterWave(w, Biquad::LowPass(2600), false);
    return w;
}

Wave StartGame() {
    Sweep whoosh{350, 2600, 0.35, 1.5, 19};
    return Effect(0.95, [whoosh](double t, int64_t i) mutable {
        // A half-sine envelope opens and closes the whoosh over 0.38 s. The sweep itself takes
        // 0.35 s, so the last 30 ms stay at 2600 Hz while fading out.
        const double w = whoosh(t, i) * std::sin(M_PI * std::min(t / 0.38, 1.0)) * (t < 0.38 ? 1 : 0);
        // The first chime enters at 0.26 s, before the whoosh has ended, so the two parts overlap
        // without a gap.
        return 0.5 * w + 0.55 * Chime(t - 0.26, 77, 0.16) + 0.5 * Chime(t - 0.34, 84, 0.2) +
               0.45 * Chime(t - 0.42, 89, 0.3);
    });
}

Wave ColorAreaPainted() {
    Sweep brush{1100, 3200, 0.24, 1.1, 11};
    return Effect(0.8, [brush](double t, int64_t i) mutable {
        // The swish envelope reaches zero at 0.24 s, exactly when the sweep arrives at its top
        // frequency.
        const double swish = brush(t, i) * (t < 0.24 ? std::sin(M_PI * t / 0.24) : 0);
        double glass = 0;
        const double notes[] = {81, 84, 89};
        // The notes enter at 0.06, 0.085 and 0.11 s, close enough to blur into one chord. The 8 ms
        // attack is slower than the chime's default 3 ms and softens the onset.
        for (int k = 0; k < 3; ++k) glass += Chime(t - 0.06 - 0.025 * k, notes[k], 0.22, 0.008);
        return 0.4 * swish + 0.3 * glass;
    });
}

Wave TargetAchieved() {
    return Effect(1.5, [](double t, int64_t) {
        const double notes[] = {77, 81, 84, 89};
        double v = 0;
        // The bells enter every 85 ms, the last at 0.255 s, and that one rings two and a half
        // times as long as the others.
        for (int k = 0; k < 4; ++k) v += Chime(t - 0.085 * k, notes[k], k == 3 ? 0.5 : 0.2);
        // A warm chord swells under the last bell.
        double pad = 0;
        // These sines run from the start of the sound; the swell below is what keeps them unheard
        // for the first quarter second.
        for (double m : {65.0, 69.0, 72.0}) pad += Sine(t, NoteHz(m)) + 0.2 * Sine(t, 2 * NoteHz(m));
        const double swell = t < 0.25 ? 0 : Attack(t - 0.25, 0.15) * Decay(t - 0.25, 0.45);
        return 0.45 * v + 0.09 * pad * swell;
    });
}

Wave HealthUpgraded() {
    return Effect(1.05, [](double t, int64_t) {
        const double sweep = std::sin(GlidePhase(t, 350, 1050, 0.12)) * Attack(t, 0.01) * Decay(t, 0.13);
        double chord = 0;
        for (double m : {84.0, 88.0, 91.0}) chord += Chime(t - 0.18, m, 0.32, 0.01);
        // Swings the chord's level between 0.75 and 1.25 eleven times a second.
        const double shimmer = 1 + 0.25 * Sine(t, 11);
        return 0.5 * sweep + 0.3 * chord * shimmer;
    });
}

Wave DropIndicSound() {
    return Effect(0.28, [](double t, int64_t) {
        // A water drop rises in pitch as it closes.
        const double plop = std::sin(GlidePhase(t, 480, 1350, 0.02)) * Decay(t, 0.035);
        // Rings at 1350 Hz, the pitch the plop glides to, so it sounds like the same drop. The two
        // numbers should change together.
        const double ring = 0.25 * Sine(t, 1350) * Attack(t, 0.01) * Decay(t, 0.06);
        return Attack(t, 0.0015) * (plop + ring);
    });
}

Wave Bounce(double midi) {
    return Effect(0.3, [midi](double t, int64_t) { return Mallet(t, midi, 0.075, 0.06); });
}

Wave BounceSlow(double midi) {
    Wave w = Effect(0.9, [midi](double t, int64_t) {
        const double vib = 1 + 0.004 * Sine(t, 5);
        const double f = NoteHz(midi) * vib;
        const double ph = GlidePhase(t, f * 1.05, f, 0.03);
        // Rounder and longer than a normal bounce, with enough overtones to carry on small speakers.
        return Attack(t, 0.004) * Decay(t, 0.22) *
               (std::sin(ph) + 0.5 * std::sin(2 * ph) * Decay(t, 0.3) +
                0.22 * std::sin(3 * ph) * Decay(t, 0.15) + 0.12 * std::sin(3.93 * ph) * Decay(t, 0.03));
    });
    // The delay is passed in samples, so 0.13 s is converted with the sample rate.
    w.Echo(std::llround(0.13 * kSampleRate), 0.35, 0.5);
    return w;
}

Wave HealthAdd() {
    return Effect(0.75, [](double t, int64_t) {
        const double notes[] = {77, 81, 84};
        double v = 0;
        // The mallets strike at 0, 0.055 and 0.11 s; the chime at 0.17 s follows at nearly the
        // same spacing and completes the run.
        for (int k = 0; k < 3; ++k) v += Mallet(t - 0.055 * k, notes[k], 0.12);
        return 0.55 * v + 0.3 * Chime(t - 0.17, 89, 0.25);
    });
}

Wave LineDrawn() {
    Sweep zip{700, 2400, 0.07, 1.3, 23};
    return Effect(0.15, [zip](double t, int64_t i) mutable {
        const double tone = std::sin(GlidePhase(t, 620, 1240, 0.02)) * Decay(t, 0.03);
        const double air = zip(t, i) * (t < 0.07 ? std::sin(M_PI * t / 0.07) : 0);
        return Attack(t, 0.002) * (0.7 * tone + 0.3 * air);
    });
}

Wave ColorPickup() {
    return Effect(0.65, [](double t, int64_t) {
        const double bloop = std::sin(GlidePhase(t, 420, 840, 0.018)) * Attack(t, 0.003) * Decay(t, 0.06);
        return 0.6 * bloop + 0.4 * Chime(t - 0.05, 81, 0.18) + 0.3 * Chime(t - 0.09, 88, 0.22);
    });
}

Wave Slowdown() {
    Wave w = Effect(1.25, [](double t, int64_t) {
        // A chord that sinks an octave, like a tape slowing down.
        const double drop = std::pow(2.0, -std::min(t / 0.9, 1.0));
        double v = 0;
        for (double m : {65.0, 69.0, 72.0}) {
            const double f = NoteHz(m);
            // Phase of a frequency falling as 2^(-t/0.9): f * 0.9 / ln2 * (1 - 2^(-t/0.9)).
            const double ph = kTau * f * 0.9 / std::log(2.0) * (1 - drop);
            // All four harmonics multiply one accumulated phase, so they stay locked to the note
            // while it falls.
            for (int k = 1; k <= 4; ++k) v += std::sin(k * ph) / (k * k);
        }
        return Attack(t, 0.03) * Decay(t, 0.45) * v;
    });
    FilterWave(w, Biquad::LowPass(2500), false);
    return w;
}

Wave WheelTick() {
    return Effect(0.045, [](double t, int64_t) {
        return Attack(t, 0.0006) * (Sine(t, 2600) * Decay(t, 0.004) + 0.5 * Sine(t, 1300) * Decay(t, 0.007));
    });
}

Wave GalleryOpened() {
    Sweep air{900, 3200, 0.35, 1.1, 41};
    return Effect(1.0, [air](double t, int64_t i) mutable {
        // Pages opening: a soft breath of air under a rising arpeggio in C, the menu's key.
        const double notes[] = {72, 76, 79, 84};
        double v = 0;
        // Each later note is 12 percent of the first one's level quieter: 1, 0.88, 0.76, 0.64.
        for (int k = 0; k < 4; ++k) v += Chime(t - 0.07 * k, notes[k], 0.32) * (1 - 0.12 * k);
        const double breath = air(t, i) * (t < 0.35 ? std::sin(M_PI * t / 0.35) : 0);
        return 0.45 * v + 0.12 * breath;
    });
}

Wave GiftOpened() {
    return Effect(1.4, [](double t, int64_t) {
        // A sparkle that climbs two octaves, then a bright chord rings under it.
        const double run[] = {72, 74, 76, 79, 81, 84, 86, 88};
        double v = 0;
        // The eighth note enters at 0.245 s, just before the chord at 0.3 s.
        for (int k = 0; k < 8; ++k) v += 0.32 * Chime(t - 0.035 * k, run[k], 0.12);
        for (double m : {60.0, 72.0, 76.0, 79.0}) v += 0.26 * Mallet(t - 0.3, m, 0.55);
        v += 0.3 * Chime(t - 0.3, 91, 0.4);
        return v;
    });
}

// ---- finishing and writing -----------------------------------------------------------------------------

float LoudestRms(const Wave& w, double window) {
    // The window shrinks to the whole sound when the sound is shorter: the 45 ms wheel tick is
    // measured over all its 45 ms. The lower bound of 1 prevents a division by zero for an empty
    // wave, which yields 0.
    const auto n = std::max<int64_t>(1, std::min<int64_t>(w.Frames(), std::llround(window * kSampleRate)));
    double sum = 0, best = 0;
    for (int64_t i = 0; i < w.Frames(); ++i) {
        sum += static_cast<double>(w.At(i, 0)) * w.At(i, 0);
        // A running sum of squares: the sample that leaves the window is subtracted, so the cost
        // does not depend on the window length. Only channel 0 is read, which is enough for the
        // mono effects.
        if (i >= n) sum -= static_cast<double>(w.At(i - n, 0)) * w.At(i - n, 0);
        // Sums count only once the window is full.
        if (i >= n - 1) best = std::max(best, sum);
    }
    // Repeated adding and subtracting can leave a tiny negative sum, which would make the square
    // root NaN.
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(n)));
}

// One row of the effect table: name and file go into the manifest, make renders the raw sound, and
// Finish applies loudness and room.
struct EffectDef {
    const char* name;
    const char* file;
    std::function<Wave()> make;
    float loudness;  // loudest 50 ms, RMS
    float room;      // reverb wet; 0 = dry
};

// The order matters: reverb and fades change the loudness, so it is measured after them, and the
// peak limit comes last so that it has the final word.
void Finish(Wave& w, const EffectDef& e) {
    if (e.room > 0) {
        ReverbSettings small;
        small.room = 0.45;
        small.damp = 0.6;
        small.preDelay = 0.008;
        // The reverb reads from a copy because it adds its output into w.
        const Wave send = w;
        AddReverb(send, w, small, e.room, false);
    }
    // The fade-out takes at most a quarter of the sound: 50 ms for long effects, but about 11 ms
    // for the 45 ms wheel tick.
    w.FadeEdges(0.001, std::min(0.05, 0.25 * w.Seconds()));
    const float loud = LoudestRms(w, 0.05);
    // Normalize takes a target peak, so the wanted gain is expressed as one. With a peak of 0.8, a
    // measured 0.1 and a target of 0.2, the new peak is 1.6, a gain of 2. A silent sound is left
    // alone.
    if (loud > 0) w.Normalize(w.Peak() * e.loudness / loud);
    // A sound with sharp peaks ends up quieter than its table level: the 1.6 above is brought down
    // to 0.9, and its loudness from 0.2 to about 0.11.
    if (w.Peak() > kEffectCeiling) w.Normalize(kEffectCeiling);
}

bool Save(const Wave& w, const std::filesystem::path& root, const std::string& rel) {
    const auto path = root / rel;
    if (w.SaveWav(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WriteSounds(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path root(outDir);
    // The error code keeps directory creation from throwing, and it is not checked; a missing
    // directory shows up as a failed save.
    std::error_code ec;
    fs::create_directories(root / "sounds", ec);
    fs::create_directories(root / "music", ec);

    // Names: the sound manager's named effects where one fits, plain names for the rest.
    // Pitches sit in F major, the key of the play music, so the frequent sounds
    // (bounces, stars, pickups) fall in with it.
    const std::vector<EffectDef> effects = {
        {"Click", "sounds/click.wav", Click, 0.15f, 0},
        {"StarEaten", "sounds/star.wav", StarEaten, 0.2f, 0.5f},
        {"PixelStars", "sounds/pixel_crunch.wav", PixelStars, 0.13f, 0},
        {"SpikeDamage", "sounds/spike.wav", SpikeDamage, 0.26f, 0.3f},
        {"StartGame", "sounds/start_game.wav", StartGame, 0.22f, 0.6f},
        {"ColorAreaPainted", "sounds/painted.wav", ColorAreaPainted, 0.19f, 0.5f},
        {"TargetAchieved", "sounds/target.wav", TargetAchieved, 0.25f, 0.7f},
        {"HealthUpgraded", "sounds/upgrade.wav", HealthUpgraded, 0.22f, 0.6f},
        {"DropIndicSound", "sounds/indicator_drop.wav", DropIndicSound, 0.18f, 0.4f},
        {"Bounce1", "sounds/bounce_1.wav", [] { return Bounce(65); }, 0.19f, 0.25f},
        {"Bounce2", "sounds/bounce_2.wav", [] { return Bounce(69); }, 0.19f, 0.25f},
        {"Bounce3", "sounds/bounce_3.wav", [] { return Bounce(72); }, 0.19f, 0.25f},
        {"BounceSlow1", "sounds/bounce_slow_1.wav", [] { return BounceSlow(57); }, 0.2f, 0.5f},
        {"BounceSlow2", "sounds/bounce_slow_2.wav", [] { return BounceSlow(60); }, 0.2f, 0.5f},
        {"HealthAdd", "sounds/health_add.wav", HealthAdd, 0.21f, 0.5f},
        {"LineDrawn", "sounds/line_drawn.wav", LineDrawn, 0.13f, 0},
        {"ColorPickup", "sounds/color_pickup.wav", ColorPickup, 0.21f, 0.5f},
        {"Slowdown", "sounds/slowdown.wav", Slowdown, 0.2f, 0.6f},
        {"WheelTick", "sounds/wheel_tick.wav", WheelTick, 0.11f, 0},
        {"GalleryOpened", "sounds/gallery.wav", GalleryOpened, 0.14f, 0.5f},
        {"GiftOpened", "sounds/gift.wav", GiftOpened, 0.22f, 0.6f},
    };

    nlohmann::json clips = nlohmann::json::array();
    for (const EffectDef& e : effects) {
        Wave w = e.make();
        Finish(w, e);
        // Stops at the first failure; effects already written stay on disk.
        if (!Save(w, root, e.file)) return false;
        clips.push_back({{"name", e.name},
                         {"file", e.file},
                         {"seconds", w.Seconds()},
                         {"channels", w.Channels()},
                         {"loop", false}});
    }

    struct Track {
        const char* file;
        Song song;
    };
    // The songs must outlive the render threads, which hold references into this array. It is
    // declared before the futures and so destroyed after them.
    const Track tracks[] = {{"music/menu.wav", MenuSong()},
                            {"music/gameplay.wav", GameplaySong()},
                            {"music/intro.wav", IntroSong()}};
    // The loops are the slow part; each renders on its own thread (the result is the same).
    std::vector<std::future<Wave>> rendered;
    // Capturing t by reference is sound because it names the array element, not a loop copy. The
    // async launch policy forces a real thread; the default could postpone the work until get().
    for (const Track& t : tracks)
        rendered.push_back(
            std::async(std::launch::async, [&t] { return RenderSong(t.song, kMusicRms, kMusicCeiling); }));
    // Results are collected in table order, whichever thread finishes first, so the manifest order
    // stays the same from run to run.
    for (size_t i = 0; i < rendered.size(); ++i) {
        const Track& t = tracks[i];
        const Wave w = rendered[i].get();
        // Returning early still waits for the remaining renders, because the destructor of a
        // future from std::async blocks until its task is done.
        if (!Save(w, root, t.file)) return false;
        // Loops also carry tempo and length in beats, which the effects do not have.
        clips.push_back({{"name", t.song.name},
                         {"file", t.file},
                         {"seconds", w.Seconds()},
                         {"channels", w.Channels()},
                         {"loop", true},
                         {"bpm", t.song.bpm},
                         {"beats", t.song.Beats()}});
    }

    const nlohmann::json manifest = {{"sampleRate", kSampleRate}, {"clips", clips}};
    std::ofstream out(root / "sounds" / "manifest.json");
    // If the file could not be opened the stream is already in a failed state and this write does
    // nothing, so the check below covers both cases.
    out << manifest.dump(2) << "\n";
    if (!out) std::fprintf(stderr, "assetgen: cannot write the sound manifest\n");
    return static_cast<bool>(out);
}

}  // namespace tvgen
