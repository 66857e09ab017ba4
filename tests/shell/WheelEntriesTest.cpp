// The ways to the wheel and the about page and back, and the free-spin countdown on the
// home menu's wheel button.
#include "engine/core/DateTime.h"
#include "engine/input/Input.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/RewardsBoot.h"
#include "rewards/WheelOfFortune.h"
#include "scenes/kit/UiTurn.h"
#include "session/SceneLoading.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

class WheelEntriesTest : public ShellTest {
protected:
    void Escape() {
        Input* in = host.engine().Get<Input>();
        in->InjectKey(KeyCode::Escape, true);
        host.Step();
        in->InjectKey(KeyCode::Escape, false);
        host.Step();
    }
    /// Leaves the scene by its back button (or Esc) and says where that led, and whether
    /// through the loading scene.
    void Back(bool escape, const std::string& want, bool throughLoading) {
        const size_t before = scenes.size();
        if (escape)
            Escape();
        else
            Tap(Find(active() == "About" ? "BackButton" : "CloseButton"));
        ASSERT_TRUE(StepUntilScene(want));
        ASSERT_GT(scenes.size(), before);
        const bool loading =
            std::find(scenes.begin() + static_cast<long>(before), scenes.end(), "Loading") != scenes.end();
        EXPECT_EQ(loading, throughLoading);
    }
};

TEST_F(WheelEntriesTest, HomeAndThePathLeadToTheWheelAndTheAboutPageAndBackToWhereTheyCameFrom) {
    // From home: both open directly; the wheel goes back directly only to the path, so home
    // comes back through the loading scene, as the about page always does.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "by Esc" : "by the back button");
        for (const char* button : {"WheelButton", "AboutButton"}) {
            SCOPED_TRACE(button);
            ASSERT_TRUE(host.Load("Home"));
            host.Step();
            Tap(Find(button));
            host.Step();
            EXPECT_EQ(active(), std::string(button) == "WheelButton" ? "FortuneWheel" : "About");
            EXPECT_EQ(SceneLoading::lastSceneName, "Home");
            Back(escape, "Home", true);
        }
        for (const char* button : {"WheelButton", "AboutButton"}) {
            SCOPED_TRACE(std::string("from the path: ") + button);
            ASSERT_TRUE(host.Load("LevelSelection"));
            host.Step(3);
            Tap(Find(button));
            host.Step();
            const bool wheel = std::string(button) == "WheelButton";
            EXPECT_EQ(active(), wheel ? "FortuneWheel" : "About");
            EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
            Back(escape, "LevelSelection", !wheel);
        }
    }
}

TEST_F(WheelEntriesTest, EscWaitsWhileTheWheelsVideoShowsAndTheSpinFollowsIt) {
    FakeRewardedVideo* video = host.runtime().fakes()->rewardedVideo;
    ASSERT_TRUE(video);
    video->immediate = false;
    ASSERT_TRUE(host.Load("Home"));
    host.Step();
    Tap(Find("WheelButton"));
    host.Step();
    ASSERT_EQ(active(), "FortuneWheel");
    Tap(Find("VideoSpinButton"));
    ASSERT_TRUE(video->IsShowing());
    host.Advance(1.5);  // the close button is usable again by now
    Escape();
    host.Step(3);
    EXPECT_EQ(active(), "FortuneWheel") << "the scene waiting for the video stays";
    ASSERT_TRUE(video->CompleteNow(RewardedVideoResult::Finished));
    host.Step();
    auto* wheel = host.scene().FindObjectOfType<WheelOfFortune>();
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->isSpinning);
}

TEST_F(WheelEntriesTest, TheHomeWheelButtonCountsDownToTheNextFreeSpinAndTurnsOnceItIsReady) {
    // A fresh install on a fixed clock: the first timer spin is five minutes away.
    host.engine().clock().SetFixed(*DateTime::Parse("2026-03-01T12:00:00.0000000+01:00"));
    if (FreeSpinTimeManager* t = FreeSpinTimeManager::instance.get()) host.engine().Destroy(t->gameObject());
    host.engine().FlushDestroys();
    store().DeleteKey(FreeSpinTimeManager::lastClaimedTimePPS);
    CreateFreeSpinTimeManager(host.engine());
    ASSERT_TRUE(host.Load("Home"));
    host.Step();
    auto* countdown = FindComponent<FreeSpinsTimeUI>("FreeSpinsTimeUI");
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->counting);
    EXPECT_EQ(countdown->freeSpinTxt->text(), "00:05:00");
    EXPECT_FALSE(countdown->gotSpinText->activeSelf());
    auto* turn = dynamic_cast<UiTurn*>(countdown->freeSpinWheelAnim.get());
    ASSERT_TRUE(turn);
    EXPECT_FALSE(turn->enabled());
    host.engine().clock().Advance(60.4);
    host.Step();
    EXPECT_EQ(countdown->freeSpinTxt->text(), "00:03:59");

    host.engine().clock().Advance(240);
    host.Step();
    EXPECT_FALSE(countdown->counting);
    EXPECT_TRUE(FreeSpinTimeManager::hasFreeSpin);
    EXPECT_FALSE(countdown->freeSpinTxt->gameObject()->activeSelf());
    EXPECT_TRUE(countdown->gotSpinText->activeSelf());
    EXPECT_TRUE(turn->enabled());
    const float at = turn->transform()->localRotation();
    host.Step(10);
    EXPECT_NE(turn->transform()->localRotation(), at) << "the wheel icon turns while a spin waits";
}

}  // namespace
}  // namespace tv::test
