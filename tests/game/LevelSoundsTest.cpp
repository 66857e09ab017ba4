/*
 * Checks which sound clips a level starts, by provoking an event and comparing the clip names the
 * audio device recorded meanwhile. During captures what an action starts at once and then hands
 * over to Listen, which steps frames and adds what those start. Both take the growth of the
 * device's running play count and read that many names from the end of its recent list. The sound
 * manager is made in SetUp, before a test calls Play, so that the level being built can take its
 * clips from the manager's levelSounds.
 */
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameSceneFixture.h"
#include "hud/PowerupsManager.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/stars/ColorCollectable.h"
#include "session/AutoplayBot.h"
#include "session/LevelSounds.h"
#include "shell/SoundBoot.h"
#include "shell/SoundManager.h"

namespace tv::test {
namespace {

// The level with the game's sound manager, as after boot; what the player would hear
// is read from the audio device (the dummy driver) by clip name.
class LevelSoundsTest : public GameSceneTest {
protected:
    // The static instance is cleared before the host is set up, and the new manager comes after,
    // because creating it needs the host's engine.
    void SetUp() override {
        SoundManager::instance.Reset();
        GameSceneTest::SetUp();
        manager = CreateSoundManager(host.engine());
        host.Step();
    }
    // The static is cleared last, once the fixture is down, so no manager carries over into the
    // next test.
    void TearDown() override {
        GameSceneTest::TearDown();
        SoundManager::instance.Reset();
    }
    AudioDevice& device() { return host.runtime().audio(); }
    /// Steps `frames` frames and collects the names of the clips started meanwhile.
    std::multiset<std::string> Listen(int frames) {
        // Names are read after every frame, so a long listen needs the recent list to hold no more
        // than one frame's starts.
        std::multiset<std::string> heard;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = device().PlaysStarted();
            host.Step();
            const auto& recent = device().RecentStarts();
            // The count is capped by the list's length: with 5 starts and 4 names held, n is 4,
            // and the iterator below cannot run off the front.
            const auto n =
                static_cast<size_t>(std::min<uint64_t>(device().PlaysStarted() - before, recent.size()));
            heard.insert(recent.end() - static_cast<long>(n), recent.end());
        }
        return heard;
    }
    std::multiset<std::string> During(const std::function<void()>& act, int frames = 3) {
        // The count is taken before the action runs, so clips started inside the call are
        // included. With frames at 0 they are the only ones, which shows that the sound does not
        // wait for a later frame. Listen takes its own count afterwards, so nothing is counted
        // twice.
        const uint64_t before = device().PlaysStarted();
        act();
        const auto& recent = device().RecentStarts();
        const auto n =
            static_cast<size_t>(std::min<uint64_t>(device().PlaysStarted() - before, recent.size()));
        std::multiset<std::string> heard(recent.end() - static_cast<long>(n), recent.end());
        heard.merge(Listen(frames));
        return heard;
    }
    static size_t Starting(const std::multiset<std::string>& heard, const std::string& prefix) {
        size_t n = 0;
        // A match counts only at position 0. A clip starting with "bounce_slow_" therefore counts
        // for "bounce_" as well, which the tests below have to allow for.
        for (const std::string& s : heard) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    // Puts a box 3 wide and 0.4 high on the ball, or `above` units over its centre, so the ball
    // must be alive. Tag, trigger flag and size are set between BeginBuild and EndBuild, before
    // the piece wakes.
    void SolidAtBall(const char* tag, bool trigger, float above = 0) {
        host.scene().BeginBuild();
        GameObject* go = host.scene().CreateGameObject(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(dot()->transform()->position() + Vec3(0, above, 0));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(trigger);
        box->SetSize({3, 0.4f});
        host.scene().EndBuild();
        pieces.push_back(go);
    }

    SoundManager* manager = nullptr;
    // The newest piece is last, so a test removes the one it just placed through pieces.back().
    std::vector<Ref<GameObject>> pieces;
};

TEST_F(LevelSoundsTest, TheBuilderHandsTheLevelItsClips) {
    Play(1);
    const LevelSounds& s = manager->levelSounds;
    // The fixed size keeps the next comparison from passing on two empty lists.
    ASSERT_EQ(dot()->reflectNormalSounds.size(), 3u);
    EXPECT_EQ(dot()->reflectNormalSounds, s.reflectNormalSounds);
    EXPECT_EQ(dot()->reflectSlowSounds, s.reflectSlowSounds);
    EXPECT_EQ(dot()->healthAddSound, s.healthAddSound);
    EXPECT_EQ(drawer(1)->drawnSound, s.drawnSound);
    EXPECT_EQ(drawer(2)->drawnSound, s.drawnSound);
    GameObject* pickup = host.scene().Instantiate([](Scene& sc, Transform* p) {
        return SetItemBuilder::MakeColorPickup(sc, p, {0, 0});
    });
    EXPECT_EQ(pickup->GetComponent<ColorCollectable>()->collectedSound, s.collectedSound);
}

TEST_F(LevelSoundsTest, APlayedLevelIsHeardBouncesLinesAndStars) {
    // Autoplay is switched on before the level is built and off again before the checks, so the
    // setting does not leak into later tests.
    SetDotGameSceneAutoplay(true);
    Play(1);
    const auto heard = Listen(60 * 30);
    SetDotGameSceneAutoplay(false);
    EXPECT_GE(Starting(heard, "bounce_"), 5u);
    EXPECT_GE(heard.count("line_drawn"), 5u);
    EXPECT_GE(heard.count("star"), 1u);
    // Slow bounces would also have counted towards the five above, so zero here means that those
    // were all normal ones.
    EXPECT_EQ(Starting(heard, "bounce_slow"), 0u) << "no slowdown ran";
}

TEST_F(LevelSoundsTest, BallSoundsFollowWhatHappensToIt) {
    Play(1);
    mover()->StopCameraMovement();
    Aim(90, 2);
    // Spikes are heard on every touch, also while the ball is invincible.
    dot()->AddHealth(2, false);
    // The spike is a trigger laid right on the ball, and the four frames give physics time to
    // report the touch.
    auto heard = During([&] { SolidAtBall("Spike", true); }, 4);
    EXPECT_EQ(heard.count("spike"), 1u);
    ASSERT_TRUE(dot()->invinsibleAfterHit);
    // The first spike goes and two frames pass, so the second one makes a touch of its own instead
    // of prolonging the first.
    Destroy(pieces.back().get());
    host.Step(2);
    heard = During([&] { SolidAtBall("Spike", true); }, 4);
    EXPECT_EQ(heard.count("spike"), 1u);
    Destroy(pieces.back().get());
    host.Step(2);
    // Health added with sound plays the upgrade; without, nothing.
    EXPECT_EQ(During([&] { dot()->AddHealth(1, true); }, 0).count("upgrade"), 1u);
    EXPECT_TRUE(During([&] { dot()->AddHealth(1, false); }, 0).empty());
    // Stars that raise the health play the health sound once per level gained.
    dot()->health = 1;
    // Both star counters go back to their start, so that two steps' worth of stars gains exactly
    // one level: with a step of 5, ten stars take health from 1 to 2 and sound once.
    dot()->healthColorStars = 0;
    dot()->nextStarReach = dot()->stepToColor;
    heard = During(
        [&] {
            for (int i = 0; i < 2 * dot()->stepToColor; ++i) dot()->StarCollected();
        },
        0);
    EXPECT_EQ(heard.count("health_add"), 1u);
    EXPECT_EQ(dot()->health, 2);
}

TEST_F(LevelSoundsTest, ABounceInSlowMotionPlaysASlowBounce) {
    Play(1);
    mover()->StopCameraMovement();
    driver();
    PauseAndTimeManager* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ASSERT_NE(ptm, nullptr);
    // Time must be slowed before the ball hits, since the choice between slow and normal clips is
    // what is tested.
    ptm->TurnSlowdownOn();
    ASSERT_TRUE(PauseAndTimeManager::IsTimeSlowed());
    Aim(90, 3);
    // This box is solid, not a trigger, and lies in the way of the rising ball: its underside is
    // 0.6 - 0.2 = 0.4 above the ball's centre. Slowed time is why it gets 40 frames to arrive.
    const auto heard = During([&] { SolidAtBall("Untagged", false, 0.6f); }, 40);
    EXPECT_GE(Starting(heard, "bounce_slow_"), 1u);
    // The slow clips are part of the "bounce_" count, so the difference is the number of normal
    // bounces and cannot drop below zero.
    EXPECT_EQ(Starting(heard, "bounce_") - Starting(heard, "bounce_slow_"), 0u);
}

TEST_F(LevelSoundsTest, ReachedTargetsPlayTheTargetSound) {
    Play(1);
    // Both kinds of target share one clip, so each call is captured separately to show that each
    // plays it.
    EXPECT_EQ(During([&] { driver()->SetGameTargetReached(); }, 0).count("target"), 1u);
    EXPECT_EQ(During([&] { driver()->SetColorTargetReached(); }, 0).count("target"), 1u);
}

TEST_F(LevelSoundsTest, TheLevelsStartAndThePowerUpsAreHeard) {
    // Closing the start panel starts the level with its sound (and the button's click).
    auto heard = During([&] { Play(1); }, 0);
    EXPECT_EQ(heard.count("start_game"), 1u);
    EXPECT_GE(heard.count("click"), 1u);
    PowerupsManager* powerups = host.scene().FindObjectOfType<PowerupsManager>();
    ASSERT_NE(powerups, nullptr);
    EXPECT_EQ(powerups->timeSlowdownSound, manager->levelSounds.timeSlowdownSound);
    // One of each is put in stock, just enough for the two clicks that must sound.
    resources->AddUpgrades(1);
    resources->AddSlowdowns(1);
    ASSERT_FALSE(dot()->HealthIsMax());
    heard = During([&] { powerups->ClickHealthPU(); }, 0);
    EXPECT_EQ(heard.count("upgrade"), 1u);
    heard = During([&] { powerups->ClikTimePU(); }, 0);
    EXPECT_EQ(heard.count("slowdown"), 1u);
    ASSERT_TRUE(PauseAndTimeManager::IsTimeSlowed());
    // With nothing left to spend, neither button sounds.
    heard = During(
        [&] {
            powerups->ClickHealthPU();
            powerups->ClikTimePU();
        },
        0);
    EXPECT_EQ(heard.count("upgrade") + heard.count("slowdown"), 0u);
}

TEST_F(LevelSoundsTest, PauseButtonAndPauseKeyClickOnce) {
    Play(1);
    PauseAndTimeManager* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ASSERT_NE(ptm, nullptr);
    host.Step();
    // The first toggle pauses and the second resumes. Each is captured alone, so a double click in
    // one cannot hide a silent other.
    EXPECT_EQ(During([&] { ptm->TogglePause(); }, 0).count("click"), 1u);
    host.Step();
    EXPECT_EQ(During([&] { ptm->TogglePause(); }, 0).count("click"), 1u);
}

}  // namespace
}  // namespace tv::test
