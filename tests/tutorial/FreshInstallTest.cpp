// A fresh install as a new player meets it: the intro's pages swiped and pressed through,
// the home menu, the level path, and the guided first level played by following the hand
// (each line traced where it shows it, the invitation to play alone pressed), then flown
// on to the stage's target and to the ball's death, to the panel the level ends on.
#include <cstdio>

#include "colouring/ColorInGameManager.h"
#include "colouring/ColorizersProgression.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameTestUtil.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionScene.h"
#include "scenes/Scenes.h"
#include "session/AutoplayBot.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/SceneLoading.h"
#include "tutorial/FullScreenScroll.h"
#include "tutorial/NTutorial.h"
#include "tutorial/PlayerSteps.h"

namespace tv::test {

namespace {

class FreshInstallTest : public PlayerStepsTest {
protected:
    void SetUp() override {
        loaded_ = host.engine().scenes().sceneLoaded.Subscribe(
            [this](const std::string& n) { scenes.push_back(n); });
    }

    std::vector<std::string> scenes;

private:
    Connection loaded_;
};

}  // namespace

TEST_F(FreshInstallTest, IntroHomePathAndTheGuidedFirstLevelToItsResultPanel) {
    ASSERT_TRUE(host.Load(OpeningSceneName(host.engine())));
    ASSERT_EQ(active(), "Intro");
    PageThroughTheIntro();
    ASSERT_TRUE(StepUntilScene("Home", 2));
    EXPECT_EQ(store().GetInt(FullScreenScroll::introPassedPPS), 1);
    EXPECT_EQ(OpeningSceneName(host.engine()), "Splash");  // a later launch opens with the splash

    host.Step(30);  // the menu has come in
    Tap(Find("PlayButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    ASSERT_TRUE(TapStageOnThePath(0, 0));

    // The guided level, then the rest of the climb with a bot's lines; a death before the
    // target replays the level, guided again.
    int attempts = 0, traced = 0;
    GameSceneManager* driver = nullptr;
    while (attempts < 6) {
        ++attempts;
        host.Step();
        PressThroughTheStartPanels();
        driver = host.scene().FindObjectOfType<GameSceneManager>();
        ASSERT_NE(driver, nullptr);
        ASSERT_EQ(driver->currentGameMode, ModeGame::tutorial);
        auto* tutorial = host.scene().FindObjectOfType<NTutorial>();
        ASSERT_NE(tutorial, nullptr);
        traced = 0;
        ASSERT_TRUE(FollowTheHand(*tutorial, traced)) << "stuck at step " << tutorial->currentTutMehthIndex;
        EXPECT_EQ(traced, 6);
        EXPECT_FALSE(Dot::Instance->dead);
        auto* bot = MakeBehaviour<AutoplayBot>(host.scene(), "bot", [&](AutoplayBot& b) {
            b.drawer1 = driver->lineSpriteDrawer;
            b.driver = driver;
        });
        for (int i = 0; i < 60 * 120 && !driver->GameTargetReached() && Dot::Instance && !Dot::Instance->dead;
             ++i)
            host.Step();
        bot->SetEnabled(false);
        if (driver->GameTargetReached()) break;
        for (int i = 0; i < 300 && !driver->dotDied; ++i) host.Step();
        host.AdvanceRealtime(0.5);
        Tap(Find("ReplayButton"));
        ASSERT_TRUE(StepUntilScene("DotGameScene"));
    }
    ASSERT_TRUE(driver->GameTargetReached())
        << "the first stage's target was not reached in " << attempts << " attempts";
    std::printf("first stage reached on attempt %d\n", attempts);

    // The ball goes on until it falls; the level ends on its panel.
    for (int i = 0; i < 60 * 60 && !driver->dotDied; ++i) host.Step();
    ASSERT_TRUE(driver->dotDied);
    host.AdvanceRealtime(1.0);
    auto* colors = host.scene().FindObjectOfType<ColorInGameManager>();
    EXPECT_TRUE(colors->finishingPanelShown);
    ASSERT_FALSE(colors->finishingPanels.empty());
    EXPECT_EQ(colors->finishingPanels.front(), FinishingPanel::StagePassed);
    GameObject* panel = Find("StagePassedPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(ColorizersProgression::Instance->GetHighestStageIndex(), 1);
    EXPECT_EQ(scenes.front(), "Intro");
}

}  // namespace tv::test
