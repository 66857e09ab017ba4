/*
 * Runs the second counter and the pause, freeze and slow-motion control through real frames of a
 * headless host, and checks the counted seconds, the shown text, the paused flag and the engine's
 * time scale. Advance waits for scaled game time and AdvanceRealtime for unscaled time, so the
 * choice between them decides whether a slowed or stopped game stretches the wait. The pause tests
 * share a fixture that builds the manager and its panel anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "hud/HudText.h"
#include "session/PauseAndTimeManager.h"
#include "session/TimeCounter.h"

namespace tv::test {

// Part seconds are cut off, not rounded: 59.9 reads 00:59, and 75 splits into 1 minute and 15
// seconds.
TEST(TimeCounterTest, TimeStrings) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {59.9f, "00:59"}, {60, "01:00"}, {75, "01:15"}, {600, "10:00"}, {3599, "59:59"},
    };
    for (auto [t, s] : cases) EXPECT_EQ(TimeCounter::GetTimeString(t), s) << t;
}


TEST(TimeCounterTest, TimeTargetReportsOnceOnTheFrameTheLastSecondCompletes) {
    TestHost host;  // 60 fps
    HudText* text = MakeBehaviour<HudText>(host.scene(), "time text");
    TimeCounter* tc = MakeBehaviour<TimeCounter>(host.scene(), "time", [&](TimeCounter& t) { t.timeTxt = text; });
    tc->SetTime(30, true);
    tc->SetCheckForAim();
    EXPECT_EQ(text->text(), "00:30");
    // 29 whole seconds and a little: not yet.
    host.Advance(29.9);
    EXPECT_EQ(tc->timePassed, 29);
    EXPECT_TRUE(tc->checkForAimEnabled);
    int frames = 0;
    // From 29.9 s about six frames complete the last second; the bound of 100 keeps a counter that
    // never gets there from hanging the test.
    while (tc->timePassed < 30 && frames < 100) {
        host.Step();
        ++frames;
    }
    EXPECT_EQ(tc->timePassed, 30);
    EXPECT_FALSE(tc->checkForAimEnabled);  // reported (and cleared) in that same frame
    EXPECT_EQ(text->text(), "00:00");
    host.Advance(1.5);
    EXPECT_EQ(text->text(), "done!");
    host.Advance(2);
    EXPECT_EQ(text->text(), "done!");  // stays for good
}

// At half scale 3.9 real seconds are 1.95 game seconds and count nothing, while 4.1 are 2.05 and
// count one. The scale therefore acts twice: a counted second takes two game seconds here.
TEST(TimeCounterTest, HalfScaleNeedsFourRealSecondsPerCountedSecond) {
    TestHost host;
    TimeCounter* tc = MakeBehaviour<TimeCounter>(host.scene(), "time");
    host.engine().time().timeScale = 0.5f;
    host.AdvanceRealtime(3.9);
    EXPECT_EQ(tc->timePassed, 0);
    host.AdvanceRealtime(0.2);
    EXPECT_EQ(tc->timePassed, 1);
    host.engine().time().timeScale = 0;
    host.AdvanceRealtime(10);
    EXPECT_EQ(tc->timePassed, 1);
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ptm = MakeBehaviour<PauseAndTimeManager>(host.scene(), "time manager", [&](PauseAndTimeManager& m) {
            m.slowedTimeScale = 0.5f;
            m.slowdownTimeAmount = 2;
            m.pausePanel = panel = host.scene().CreateGameObject("pause panel");
        });
        // The panel starts hidden, so the first TogglePause is the one that opens it.
        panel->SetActive(false);
        host.Step();
    }
    float scale() { return host.engine().time().timeScale; }
    TestHost host;
    GameObject* panel = nullptr;
    PauseAndTimeManager* ptm = nullptr;
};

TEST_F(PauseTest, PauseDuringSlowMotionResumesSlowedAndSlowMotionEndsOnGameTime) {
    int enters = 0, exits = 0;
    auto c1 = PauseAndTimeManager::OnPauseEnter.Subscribe([&] { ++enters; });
    auto c2 = PauseAndTimeManager::OnPauseExit.Subscribe([&] { ++exits; });
    ptm->TurnSlowdownOn();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    host.Advance(1.0);  // half of the slow motion, in game seconds
    ptm->TogglePause();
    EXPECT_TRUE(PauseAndTimeManager::paused);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0);
    host.AdvanceRealtime(5);  // a long pause does not use up slow motion
    EXPECT_TRUE(ptm->timeSlowed);
    ptm->TogglePause();
    EXPECT_FALSE(PauseAndTimeManager::paused);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // The slow motion lasts 2 game seconds: 1.0 before the pause and 0.9 now make 1.9, still
    // slowed; the next 0.2 pass the end.
    host.Advance(0.9);
    EXPECT_TRUE(ptm->timeSlowed);
    host.Advance(0.2);
    EXPECT_FALSE(ptm->timeSlowed);
    EXPECT_FLOAT_EQ(scale(), 1);
}

// The override is set while the menu is open, so closing the menu must not restart time; only an
// UnfreezeGame after that does.
TEST_F(PauseTest, FreezeWithOverrideOutlastsThePauseMenu) {
    ptm->TogglePause();
    ptm->FreezeGame(true);
    ptm->UnfreezeGame();  // ignored while the pause panel is open
    EXPECT_TRUE(PauseAndTimeManager::paused);
    ptm->TogglePause();
    EXPECT_FLOAT_EQ(scale(), 0);  // the tutorial freeze holds
    ptm->UnfreezeGame();
    EXPECT_FLOAT_EQ(scale(), 1);
    // A plain freeze keeps input alive: it does not set paused.
    ptm->FreezeGame(false);
    EXPECT_FALSE(PauseAndTimeManager::paused);
    EXPECT_FLOAT_EQ(scale(), 0);
}

}  // namespace tv::test
