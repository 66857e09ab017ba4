#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionScene.h"
#include "scenes/DotGameScene.h"
#include "scenes/Scenes.h"
#include "session/AutoplayBot.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/SceneLoading.h"
#include "shell/LoadingScript.h"
#include "shell/ShellFixture.h"

namespace tv::test {

namespace {

class FreshInstallWalk : public ShellTest {
protected:
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.autoplay = true;  // the bot plays the level
    }
    static void TearDownTestSuite() { hostOptions = {}; }

    /// The game time that "Loading" stayed up for the change that ended in `target`.
    double LoadingTimeBefore(const std::string& target) {
        for (size_t i = scenes.size(); i-- > 1;)
            if (scenes[i] == target && scenes[i - 1] == "Loading") return loadedAt[i] - loadedAt[i - 1];
        return -1;
    }
};

// A player's first minutes on a fresh install: splash, home, the level path, the first
// level played to its target and to the ball's death, and back to a path that moved on.
TEST_F(FreshInstallWalk, SplashHomePathLevelAndBackWithTheNextLevelUnlocked) {
    ASSERT_TRUE(host.Load(FirstSceneName()));
    ASSERT_EQ(active(), "Splash");
    ASSERT_TRUE(StepUntilScene("Home", 1.0));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Home"}));  // the splash goes straight home

    host.Step(30);  // the menu has come in
    Tap(Find("PlayButton"));
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    EXPECT_EQ(scenes.end()[-2], "Loading");
    EXPECT_GE(LoadingTimeBefore("LevelSelection"), 0.3);
    EXPECT_EQ(SceneLoading::lastSceneName, "Home");

    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    ASSERT_NE(path, nullptr);
    LevelButtonLS* first = path->ButtonFor(0, 0);
    LevelButtonLS* second = path->ButtonFor(0, 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsCurrentLevel());
    EXPECT_TRUE(first->meAsButton->interactable());
    EXPECT_FALSE(second->meAsButton->interactable());
    host.Step(10);
    Tap(first->gameObject());

    ASSERT_TRUE(StepUntilScene("DotGameScene"));
    EXPECT_EQ(scenes.end()[-2], "Loading");
    EXPECT_GE(LoadingTimeBefore("DotGameScene"), 0.3);
    EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
    host.Step();
    auto* driver = host.scene().FindObjectOfType<GameSceneManager>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->currentGameMode, ModeGame::tutorial);
    EXPECT_EQ(session().currentColorizer->myIndex, 0);
    EXPECT_EQ(session().currentColorizerStage, 0);

    // The bot plays (replaying after a death, each time through "Loading") until the
    // stage's target is reached; then it lets the ball go.
    const double start = host.engine().time().time;
    int attempts = 0;
    Ref<GameSceneManager> d;
    while (host.engine().time().time - start < 600) {
        GameSceneManager* now =
            active() == "DotGameScene" ? host.scene().FindObjectOfType<GameSceneManager>() : nullptr;
        if (now && now != d.get()) {
            d = now;
            ++attempts;
        }
        if (d && d->GameTargetReached()) break;
        host.Step();
    }
    ASSERT_TRUE(d && d->GameTargetReached())
        << "the bot did not reach the first stage's target in " << attempts << " attempts";
    std::printf("first stage reached on attempt %d after %.0f s of play\n", attempts,
                host.engine().time().time - start);
    if (auto* bot = host.scene().FindObjectOfType<AutoplayBot>()) bot->SetEnabled(false);
    for (int i = 0; i < 60 * 60 && d && !d->dotDied; ++i) host.Step();
    ASSERT_TRUE(d && d->dotDied);
    EXPECT_EQ(progression().GetHighestStageIndex(), 1);

    host.AdvanceRealtime(1.0);
    GameObject* back = Find("LevelPathButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->activeInHierarchy()) << "the finishing panel is not up";
    Tap(back);
    ASSERT_TRUE(StepUntilScene("LevelSelection"));
    EXPECT_EQ(scenes.end()[-2], "Loading");
    EXPECT_GE(LoadingTimeBefore("LevelSelection"), 0.3);

    path = host.scene().FindObjectOfType<LevelSelectionScene>();
    ASSERT_NE(path, nullptr);
    second = path->ButtonFor(0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->meAsButton->interactable());
    EXPECT_TRUE(path->unlocking());
    host.Advance(LevelSelectionScene::kUnlockSeconds + 0.1);
    EXPECT_FALSE(path->unlocking());
    EXPECT_TRUE(second->IsCurrentLevel());
    EXPECT_TRUE(second->currentIndic);
    EXPECT_FALSE(path->ButtonFor(0, 0)->IsCurrentLevel());
    EXPECT_FLOAT_EQ(path->UnlockedHeight(), path->paddingBottom + path->vertDistBetweenLevels);

    // After the splash's own step home, every change came through "Loading".
    ASSERT_GE(scenes.size(), 8u);
    for (size_t i = 2; i < scenes.size(); ++i)
        if (scenes[i] != "Loading") EXPECT_EQ(scenes[i - 1], "Loading") << "straight into " << scenes[i];
}

}  // namespace
}  // namespace tv::test
