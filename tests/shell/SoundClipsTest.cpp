/*
 * Checks the clips the sound manager holds after boot: that each is loaded, sits within a peak
 * range and length suited to its use, and differs from the others. Effects are gathered into one
 * named list and compared pair by pair, while the three music tracks are checked apart with limits
 * of their own. Likeness supplies the score for both comparisons.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "session/LevelSounds.h"
#include "shell/SoundFixture.h"

namespace tv::test {
namespace {

// How alike two clips are: the best normalised correlation of their samples over small
// shifts (a copy, or the same sound a few samples later, scores near 1).
double Likeness(const AudioClip& a, const AudioClip& b) {
    const auto x = a.Samples(), y = b.Samples();
    const size_t n = std::min(x.size(), y.size());
    double best = 0;
    // Samples are interleaved, so steps of 2 keep both indexes on the left channel. The shifts 0
    // to 62 cover delays of 0 to 31 frames.
    for (size_t shift = 0; shift < 64 && shift < n; shift += 2) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i + shift < n; i += 2) {  // left channel
            xy += static_cast<double>(x[i + shift]) * y[i];
            xx += static_cast<double>(x[i + shift]) * x[i + shift];
            yy += static_cast<double>(y[i]) * y[i];
        }
        // Dividing by both energies cancels loudness: left samples 1, 2 against 2, 4 give 10 /
        // sqrt(5 * 20) = 1. The absolute value makes an inverted copy count as alike too, and a
        // silent stretch is skipped to avoid dividing by zero.
        if (xx > 0 && yy > 0) best = std::max(best, std::fabs(xy) / std::sqrt(xx * yy));
    }
    return best;
}

TEST_F(SoundTest, EveryNamedClipIsGeneratedWithHeadroomAndNoTwoEffectsAreTheSame) {
    SoundManager* m = Boot();
    std::vector<std::pair<std::string, std::shared_ptr<AudioClip>>> effects;
    for (SoundName n : kAllSoundNames) effects.emplace_back(std::string(ToString(n)), m->ClipFor(n));
    effects.emplace_back("defaultButtonSound", m->defaultButtonSound);
    const LevelSounds& level = m->levelSounds;
    for (size_t i = 0; i < level.reflectNormalSounds.size(); ++i)
        effects.emplace_back("reflectNormalSounds " + std::to_string(i), level.reflectNormalSounds[i]);
    for (size_t i = 0; i < level.reflectSlowSounds.size(); ++i)
        effects.emplace_back("reflectSlowSounds " + std::to_string(i), level.reflectSlowSounds[i]);
    effects.emplace_back("healthAddSound", level.healthAddSound);
    effects.emplace_back("drawnSound", level.drawnSound);
    effects.emplace_back("collectedSound", level.collectedSound);
    effects.emplace_back("timeSlowdownSound", level.timeSlowdownSound);
    // The loops above take whatever sizes they find, so these counts catch a variant that has gone
    // missing.
    EXPECT_EQ(level.reflectNormalSounds.size(), 3u);
    EXPECT_EQ(level.reflectSlowSounds.size(), 2u);

    for (const auto& [name, clip] : effects) {
        SCOPED_TRACE(name);
        // Stops the test on a null clip, which the pairwise loop below relies on when it
        // dereferences.
        ASSERT_TRUE(clip && clip->IsLoaded());
        EXPECT_LE(clip->Peak(), 0.95f);
        EXPECT_GE(clip->Peak(), 0.1f) << "audible";
        EXPECT_LE(clip->Length(), 1.6f) << "an effect is short";
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        // Starting at i + 1 takes each pair once and never sets a clip against itself.
        for (size_t j = i + 1; j < effects.size(); ++j) {
            SCOPED_TRACE(effects[i].first + " / " + effects[j].first);
            EXPECT_NE(effects[i].second, effects[j].second);
            EXPECT_NE(effects[i].second->Name(), effects[j].second->Name());
            EXPECT_LT(Likeness(*effects[i].second, *effects[j].second), 0.9);
        }
    }

    const std::pair<const char*, std::shared_ptr<AudioClip>> tracks[] = {{"mainMenuMusic", m->mainMenuMusic},
                                                                         {"gamePlayMusic", m->gamePlayMusic},
                                                                         {"introMusic", m->introMusic}};
    for (const auto& [name, clip] : tracks) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip && clip->IsLoaded());
        EXPECT_LE(clip->Peak(), 0.95f);
        EXPECT_GE(clip->Length(), 20.0f) << "a loop long enough not to tire";
    }
    // Music is held to a stricter limit than effects, 0.5 against 0.9.
    EXPECT_LT(Likeness(*m->mainMenuMusic, *m->gamePlayMusic), 0.5);
    EXPECT_LT(Likeness(*m->mainMenuMusic, *m->introMusic), 0.5);
    EXPECT_LT(Likeness(*m->gamePlayMusic, *m->introMusic), 0.5);
}

}  // namespace
}  // namespace tv::test
