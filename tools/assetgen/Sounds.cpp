#include "Sounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "Synth.h"
#include "Wave.h"

namespace tvgen {
namespace {

constexpr float kEffectPeak = 0.85f;
constexpr float kMusicPeak = 0.8f;

using Voice = std::function<double(double t, int64_t i)>;

Wave Effect(double seconds, const Voice& voice) {
    Wave w(1, std::llround(seconds * kSampleRate));
    for (int64_t i = 0; i < w.Frames(); ++i) {
        w.At(i, 0) = static_cast<float>(voice(static_cast<double>(i) / kSampleRate, i));
    }
    return w;
}

double Decay(double t, double tau) { return std::exp(-t / tau); }

// A struck chime: partials at bell-like ratios, the high ones dying first.
double Chime(double t, double f, double tau) {
    if (t < 0) return 0;
    return Attack(t, 0.002) * (std::sin(kTau * f * t) * Decay(t, tau) +
                               0.3 * std::sin(kTau * f * 2.0 * t) * Decay(t, tau * 0.5) +
                               0.12 * std::sin(kTau * f * 3.01 * t) * Decay(t, tau * 0.25));
}

Wave Click() {
    return Effect(0.07, [](double t, int64_t i) {
        return Attack(t, 0.001) * (0.8 * std::sin(kTau * 1750 * t) * Decay(t, 0.012) +
                                   0.5 * std::sin(kTau * 880 * t) * Decay(t, 0.018) +
                                   0.25 * Noise(1, i) * Decay(t, 0.003));
    });
}

Wave StarEaten() {
    return Effect(0.5, [](double t, int64_t) {
        return 0.8 * Chime(t, NoteHz(88), 0.12) + 0.7 * Chime(t - 0.07, NoteHz(95), 0.16);
    });
}

Wave Bounce(bool slow) {
    const double f0 = slow ? 300 : 640, f1 = slow ? 200 : 430, tau = slow ? 0.13 : 0.05;
    Wave w = Effect(slow ? 0.55 : 0.2, [=](double t, int64_t) {
        const double ph = GlidePhase(t, f0, f1, tau * 0.6);
        return Attack(t, 0.002) * Decay(t, tau) * (std::sin(ph) + 0.2 * std::sin(2 * ph));
    });
    if (slow) w.Echo(std::llround(0.09 * kSampleRate), 0.35, 0.6);
    return w;
}

Wave SpikeDamage() {
    return Effect(0.5, [](double t, int64_t i) {
        const double ph = GlidePhase(t, 240, 70, 0.12);
        double saw = 0;
        for (int k = 1; k <= 10; ++k) saw += std::sin(k * ph) / k;
        const double crunch = std::tanh(2.2 * saw);
        const double noise = (Noise(7, i) + Noise(7, i - 1) + Noise(7, i - 2)) / 3;
        return Attack(t, 0.002) * (0.7 * crunch * Decay(t, 0.16) + 0.45 * noise * Decay(t, 0.05));
    });
}

Wave TargetAchieved() {
    return Effect(1.2, [](double t, int64_t) {
        const double notes[] = {72, 76, 79, 84};
        double v = 0;
        for (int k = 0; k < 4; ++k) v += Chime(t - 0.09 * k, NoteHz(notes[k]), k == 3 ? 0.45 : 0.22);
        return 0.5 * v;
    });
}

Wave ColorAreaPainted() {
    return Effect(0.75, [](double t, int64_t i) {
        const double notes[] = {79, 83, 86};
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double f = NoteHz(notes[k]) * (1 + 0.004 * std::sin(kTau * 6 * t + k));
            v += std::sin(kTau * f * t + k) * Attack(t - 0.03 * k, 0.04) * (t > 0.03 * k ? 1 : 0);
        }
        // Brush swish: noise whose colour brightens as it sweeps.
        const double swish = (Noise(11, i) - (1 - t) * Noise(11, i - 1)) * std::sin(M_PI * std::fmin(t / 0.35, 1));
        return Decay(t, 0.25) * (0.35 * v + 0.25 * swish * (t < 0.35 ? 1 : 0));
    });
}

Wave HealthUpgraded() {
    return Effect(0.85, [](double t, int64_t) {
        const double sweep = std::sin(GlidePhase(t, 380, 1150, 0.18)) * Attack(t, 0.01) * Decay(t, 0.12);
        double chord = 0;
        for (double m : {76.0, 80.0, 83.0, 88.0}) chord += Chime(t - 0.22, NoteHz(m), 0.3);
        return 0.5 * sweep + 0.3 * chord;
    });
}

Wave DropIndicSound() {
    return Effect(0.3, [](double t, int64_t) {
        auto plop = [](double u, double f0) {
            if (u < 0) return 0.0;
            return Attack(u, 0.002) * Decay(u, 0.05) * std::sin(GlidePhase(u, f0, f0 * 0.35, 0.025));
        };
        return plop(t, 950) + 0.45 * plop(t - 0.1, 1100);
    });
}

Wave PixelStars() {
    return Effect(0.1, [](double t, int64_t i) {
        // Sample-and-hold noise: a coarse, crunchy grain like a breaking pixel.
        const double held = Noise(13, i / 6);
        const double square = std::sin(kTau * 210 * t) > 0 ? 1.0 : -1.0;
        return Attack(t, 0.001) * Decay(t, 0.022) * (0.7 * held + 0.3 * square);
    });
}

Wave WheelTick() {
    return Effect(0.04, [](double t, int64_t i) {
        return Attack(t, 0.0005) * (std::sin(kTau * 3100 * t) * Decay(t, 0.004) + 0.4 * Noise(17, i) * Decay(t, 0.002));
    });
}

Wave StartGame() {
    return Effect(0.65, [](double t, int64_t i) {
        const double whoosh = (Noise(19, i) + Noise(19, i - 1)) * std::sin(M_PI * std::fmin(t / 0.3, 1)) * (t < 0.3 ? 1 : 0);
        return 0.3 * whoosh * Decay(t, 0.2) + 0.6 * Chime(t - 0.12, NoteHz(79), 0.18) +
               0.6 * Chime(t - 0.24, NoteHz(84), 0.25);
    });
}

// ---- music -----------------------------------------------------------------------------

struct Song {
    double bpm;
    int beats;
    std::vector<Note> notes;
    double Beat() const { return 60.0 / bpm; }
};

void AddChordBar(Song& s, double bar, const std::vector<double>& chord, float gain) {
    const double b = s.Beat();
    for (size_t k = 0; k < chord.size(); ++k) {
        s.notes.push_back({Instrument::Pad, bar * 4 * b, 4 * b - 0.3, chord[k], gain,
                           static_cast<float>(k) * 0.5f - 0.5f});
    }
}

Song MenuSong() {
    Song s{96, 16, {}};
    const double b = s.Beat();
    const std::vector<std::vector<double>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        AddChordBar(s, bar, chords[bar], 0.22f);
        s.notes.push_back({Instrument::Bass, bar * 4 * b, 4 * b - 0.1, chords[bar][0] - 12, 0.45f, 0});
        s.notes.push_back({Instrument::Bell, bar * 4 * b, 0.1, chords[bar][2] + 12, 0.18f, 0.3f});
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const double m = chords[bar][pattern[e]] + 12 + (e == 5 ? 12 : 0);
            s.notes.push_back({Instrument::Pluck, (bar * 4 + e * 0.5) * b, 0.4 * b, m, e % 2 ? 0.2f : 0.28f,
                               e % 2 ? 0.45f : -0.45f});
        }
    }
    return s;
}

Song GameplaySong() {
    Song s{120, 32, {}};
    const double b = s.Beat();
    const std::vector<std::vector<double>> chords = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& ch = chords[bar % 4];
        const double t0 = bar * 4 * b;
        AddChordBar(s, bar, ch, 0.14f);
        for (int beat = 0; beat < 4; ++beat) {
            s.notes.push_back({Instrument::Kick, t0 + beat * b, 0, 0, 0.9f, 0});
            if (beat % 2 == 1) s.notes.push_back({Instrument::Snare, t0 + beat * b, 0, 0, 0.35f, 0.1f});
            s.notes.push_back({Instrument::Hat, t0 + (beat + 0.5) * b, 0, 0, 0.3f, 0.35f});
            s.notes.push_back({Instrument::Hat, t0 + (beat + 0.75) * b, 0, 0, 0.12f, 0.35f});
        }
        // Driving eighth-note bass on the root, a fifth up on the last beat.
        for (int e = 0; e < 8; ++e) {
            const double m = ch[0] - 24 + (e >= 6 ? 7 : 0);
            s.notes.push_back({Instrument::Bass, t0 + e * 0.5 * b, 0.42 * b, m, 0.4f, 0});
        }
        // The lead arpeggio climbs in the first half of the loop and answers in the second.
        const int up[] = {0, 1, 2, 3, 2, 1, 2, 3};
        const int down[] = {3, 2, 1, 0, 1, 2, 1, 0};
        for (int e = 0; e < 8; ++e) {
            const int idx = bar < 4 ? up[e] : down[e];
            const double m = (idx == 3 ? ch[0] + 12 : ch[static_cast<size_t>(idx)]) + 12;
            s.notes.push_back({Instrument::Pluck, t0 + e * 0.5 * b, 0.3 * b, m, 0.16f, e % 2 ? 0.5f : -0.5f});
        }
    }
    return s;
}

Song IntroSong() {
    Song s{80, 16, {}};
    const double b = s.Beat();
    const std::vector<std::vector<double>> chords = {
        {53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}};
    const double melody[4][4] = {{76, 72, 69, 72}, {74, 71, 67, 71}, {72, 69, 65, 69}, {71, 67, 64, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        AddChordBar(s, bar, chords[bar], 0.16f);
        s.notes.push_back({Instrument::Bass, bar * 4 * b, 4 * b - 0.2, chords[bar][0] - 12, 0.35f, 0});
        for (int q = 0; q < 4; ++q) {
            s.notes.push_back({Instrument::Bell, (bar * 4 + q) * b, 0.2, melody[bar][q], q == 0 ? 0.22f : 0.15f,
                               q % 2 ? 0.4f : -0.4f});
        }
    }
    return s;
}

Wave RenderSong(const Song& s) {
    const auto frames = std::llround(s.beats * s.Beat() * kSampleRate);
    Wave w(2, frames);
    for (const Note& n : s.notes) RenderNote(w, n, true);
    const auto d = static_cast<int64_t>(std::llround(0.75 * s.Beat() * kSampleRate));
    w.LoopEcho({d, d + std::llround(0.25 * s.Beat() * kSampleRate)}, 0.3f, 0.35f);
    return w;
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
    std::error_code ec;
    fs::create_directories(root / "sounds", ec);
    fs::create_directories(root / "music", ec);

    struct Entry {
        const char* name;
        const char* file;
        Wave wave;
    };
    // Names: the game's named effects where one fits, plain names for the rest.
    std::vector<Entry> effects;
    effects.push_back({"Click", "sounds/click.wav", Click()});
    effects.push_back({"StarEaten", "sounds/star.wav", StarEaten()});
    effects.push_back({"PixelStars", "sounds/pixel_crunch.wav", PixelStars()});
    effects.push_back({"SpikeDamage", "sounds/spike.wav", SpikeDamage()});
    effects.push_back({"StartGame", "sounds/start_game.wav", StartGame()});
    effects.push_back({"ColorAreaPainted", "sounds/painted.wav", ColorAreaPainted()});
    effects.push_back({"TargetAchieved", "sounds/target.wav", TargetAchieved()});
    effects.push_back({"HealthUpgraded", "sounds/upgrade.wav", HealthUpgraded()});
    effects.push_back({"DropIndicSound", "sounds/indicator_drop.wav", DropIndicSound()});
    effects.push_back({"Bounce", "sounds/bounce.wav", Bounce(false)});
    effects.push_back({"BounceSlow", "sounds/bounce_slow.wav", Bounce(true)});
    effects.push_back({"WheelTick", "sounds/wheel_tick.wav", WheelTick()});

    nlohmann::json clips = nlohmann::json::array();
    for (Entry& e : effects) {
        e.wave.FadeEdges(0.001, 0.006);
        e.wave.Normalize(kEffectPeak);
        if (!Save(e.wave, root, e.file)) return false;
        clips.push_back({{"name", e.name}, {"file", e.file}, {"seconds", e.wave.Seconds()},
                         {"channels", e.wave.Channels()}, {"loop", false}});
    }

    struct Track {
        const char* name;
        const char* file;
        Song song;
    };
    const Track tracks[] = {{"MenuMusic", "music/menu.wav", MenuSong()},
                            {"GameplayMusic", "music/gameplay.wav", GameplaySong()},
                            {"IntroMusic", "music/intro.wav", IntroSong()}};
    for (const Track& t : tracks) {
        Wave w = RenderSong(t.song);
        w.Normalize(kMusicPeak);
        if (!Save(w, root, t.file)) return false;
        clips.push_back({{"name", t.name},   {"file", t.file},          {"seconds", w.Seconds()},
                         {"channels", w.Channels()}, {"loop", true}, {"bpm", t.song.bpm},
                         {"beats", t.song.beats}});
    }

    const nlohmann::json manifest = {{"sampleRate", kSampleRate}, {"clips", clips}};
    std::ofstream out(root / "sounds" / "manifest.json");
    out << manifest.dump(2) << "\n";
    if (!out) std::fprintf(stderr, "assetgen: cannot write the sound manifest\n");
    return static_cast<bool>(out);
}

}  // namespace tvgen
