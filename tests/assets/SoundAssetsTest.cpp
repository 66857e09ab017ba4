/*
 * Checks the generated sound clips against the manifest that lists them. The fixture opens the
 * audio device and reads the manifest anew for every test, and a failed check in its set-up keeps
 * the test body from running. The tests then walk the same clip list: one looks at names and
 * files, one decodes each clip, and the last two split the list by its loop flag, since a one-shot
 * must begin and end near zero while a loop must join its own start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

using namespace tv;

namespace {

// Headless runs use SDL's dummy audio driver unless the caller chose another.
const bool kDummyAudio = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

const std::string kRoot = TOVANEL_GENERATED_DIR;

nlohmann::json Manifest() {
    std::ifstream in(kRoot + "/sounds/manifest.json");
    EXPECT_TRUE(in) << "no sound manifest in " << kRoot;
    // With exceptions off, missing or malformed text gives a discarded value, which is no object,
    // so set-up fails the test cleanly.
    return nlohmann::json::parse(in, nullptr, false);
}

class SoundAssetsTest : public ::testing::Test {
protected:
    AudioDevice device;
    nlohmann::json manifest = Manifest();
    void SetUp() override {
        ASSERT_TRUE(device.IsOpen());
        ASSERT_TRUE(manifest.is_object());
        // Indexing a missing key adds a null, which fails here without throwing; that holds only
        // once the value is known to be an object.
        ASSERT_TRUE(manifest["clips"].is_array());
    }
};

TEST_F(SoundAssetsTest, ManifestListsEveryClipTheGameNeeds) {
    std::set<std::string> names, files;
    for (const auto& c : manifest["clips"]) {
        EXPECT_TRUE(names.insert(c["name"].get<std::string>()).second) << "duplicate " << c["name"];
        // Only names must be unique; several names may share one file.
        files.insert(c["file"].get<std::string>());
    }
    for (const char* f : {"sounds/click.wav", "sounds/star.wav", "sounds/bounce_1.wav", "sounds/bounce_2.wav",
                          "sounds/bounce_3.wav", "sounds/bounce_slow_1.wav", "sounds/bounce_slow_2.wav",
                          "sounds/spike.wav", "sounds/target.wav", "sounds/painted.wav", "sounds/upgrade.wav",
                          "sounds/indicator_drop.wav", "sounds/pixel_crunch.wav", "sounds/wheel_tick.wav",
                          "sounds/start_game.wav", "sounds/health_add.wav", "sounds/line_drawn.wav",
                          "sounds/color_pickup.wav", "sounds/slowdown.wav", "sounds/gallery.wav", "sounds/gift.wav", "music/menu.wav", "music/gameplay.wav",
                          "music/intro.wav"}) {
        EXPECT_TRUE(files.count(f)) << f;
    }
    // Every named effect and music track of the sound manager has a clip.
    for (const char* n : {"StarEaten", "PixelStars", "SpikeDamage", "StartGame", "ColorAreaPainted",
                          "TargetAchieved", "HealthUpgraded", "DropIndicSound", "GameplayMusic", "IntroMusic",
                          "MenuMusic"}) {
        EXPECT_TRUE(names.count(n)) << n;
    }
}

TEST_F(SoundAssetsTest, EveryClipDecodesWithItsLengthAndHeadroom) {
    for (const auto& c : manifest["clips"]) {
        const std::string file = c["file"];
        SCOPED_TRACE(file);
        auto clip = AudioClip::FromFile(kRoot + "/" + file);
        // Leaves the whole test, so clips after an unloadable one go unchecked.
        ASSERT_TRUE(clip->IsLoaded());
        EXPECT_NEAR(clip->Length(), c["seconds"].get<double>(), 0.003);
        EXPECT_LE(clip->Peak(), 0.95f) << "a clip must not reach full scale";
        EXPECT_GT(clip->Peak(), 0.3f) << "a clip should not be near silent";
    }
}

// Largest jump between neighbouring samples on either channel, in full-scale units.
double MaxStep(std::span<const int16_t> s) {
    int step = 0;
    // Samples are interleaved left and right, so two back is the same channel's previous one. The
    // subtraction is done in int, so even 32767 - (-32768) = 65535 fits.
    for (size_t i = 2; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 2]));
    return step / 32767.0;
}

TEST_F(SoundAssetsTest, EffectsStartAndEndInSilence) {
    for (const auto& c : manifest["clips"]) {
        if (c["loop"].get<bool>()) continue;
        const std::string file = c["file"];
        SCOPED_TRACE(file);
        auto clip = AudioClip::FromFile(kRoot + "/" + file);
        const auto s = clip->Samples();
        // Keeps the size - 2 below from wrapping around on an empty clip.
        ASSERT_GE(s.size(), 4u);
        for (size_t i : {size_t{0}, size_t{1}, s.size() - 2, s.size() - 1}) {
            // 33 of 32767 is about a thousandth of full scale.
            EXPECT_LE(std::abs(s[i]), 33) << "sample " << i << " would click";
        }
    }
}

TEST_F(SoundAssetsTest, MusicLoopsAreWholeBeatsAndJoinWithoutAClick) {
    int loops = 0;
    for (const auto& c : manifest["clips"]) {
        if (!c["loop"].get<bool>()) continue;
        ++loops;
        const std::string file = c["file"];
        SCOPED_TRACE(file);
        const double seconds = c["seconds"], bpm = c["bpm"];
        const int beats = c["beats"];
        // For example, 48 beats at 120 bpm must last 24 seconds.
        EXPECT_NEAR(seconds, beats * 60.0 / bpm, 1e-6);
        // Long enough not to tire on repeat, short enough to keep in memory.
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 48.0);
        auto clip = AudioClip::FromFile(kRoot + "/" + file);
        const auto s = clip->Samples();
        ASSERT_GT(s.size(), 4u);
        // Across the loop point the waveform must move no more than it does anywhere inside.
        const double inner = MaxStep(s);
        for (int ch = 0; ch < 2; ++ch) {
            // Channel 0 compares s[0] with s[size - 2], channel 1 s[1] with s[size - 1]. A clip
            // ending at -100 and starting at 200 gives 300 / 32767, about 0.009.
            const double seam = std::abs(s[static_cast<size_t>(ch)] - s[s.size() - 2 + static_cast<size_t>(ch)]) / 32767.0;
            EXPECT_LT(seam, 0.03) << "channel " << ch;
            EXPECT_LE(seam, inner) << "channel " << ch;
        }
    }
    // Without this count the test would pass when no clip is marked as a loop.
    EXPECT_EQ(loops, 3);
}

}  // namespace
