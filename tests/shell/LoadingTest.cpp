#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelSelectionScene.h"
#include "session/SceneLoading.h"
#include "shell/LoadingScript.h"
#include "shell/LoadingView.h"
#include "shell/ShellFixture.h"
#include "shell/SplashController.h"

namespace tv::test {
namespace {

class LoadingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        host.engine().scenes().Register("Quick", [](Scene& s) { s.CreateGameObject("quick"); });
    }
    LoadingScript* Script() {
        return active() == "Loading" ? host.scene().FindObjectOfType<LoadingScript>() : nullptr;
    }
};

TEST_F(LoadingTest, AQuickSceneStillWaitsOneFrameAndThreeTenthsOfASecond) {
    ASSERT_TRUE(host.Load("Empty"));
    LoadingScript::Load(host.engine(), "Quick", "Empty", true);
    host.Step();
    ASSERT_EQ(active(), "Loading");
    const double shownAt = host.engine().time().time;
    Ref<LoadingScript> script = Script();
    ASSERT_TRUE(script);
    host.Step();  // the loading scene's first frame: the load waits for the next one
    EXPECT_LT(script->loadStartedAt(), 0);
    host.Step();
    const double started = script->loadStartedAt();
    EXPECT_GT(started, shownAt);
    while (active() == "Loading") {
        // "Quick" is built within a frame, yet the switch waits for the 0.3 s.
        EXPECT_LT(host.engine().time().time - started, 0.3 + 2.0 / 60);
        host.Step();
        ASSERT_LT(host.engine().time().time - shownAt, 2.0);
    }
    EXPECT_EQ(active(), "Quick");
    EXPECT_GE(loadedAt.back() - started, 0.3 - 1e-6);
    EXPECT_EQ(SceneLoading::lastSceneName, "Empty");
    EXPECT_EQ(LoadingScript::sceneNameToLoad, "Quick");  // not cleared afterwards
}

// The level path builds one picture per frame while "Loading" keeps drawing: the load's
// progress never falls back, reaches 0.9, and the bar and the ball move on every frame.
TEST_F(LoadingTest, ThePathBuildsOverFramesWhileTheLoadingScreenKeepsMoving) {
    host.engine().scenes().buildStepBudget = 0;  // one build step a frame, however fast the machine
    LoadingScript::Load(host.engine(), "LevelSelection", "Home", true);
    host.Step();
    ASSERT_EQ(active(), "Loading");
    Ref<LoadingScript> script = Script();
    Ref<LoadingView> view = host.scene().FindObjectOfType<LoadingView>();
    ASSERT_TRUE(script && view);
    std::vector<float> progress;
    std::vector<float> ballY;
    while (active() == "Loading" && progress.size() < 200) {
        host.Step();
        if (!script) break;
        progress.push_back(script->progress());
        ballY.push_back(view->ball->anchoredPosition().y);
    }
    ASSERT_EQ(active(), "LevelSelection");
    ASSERT_GT(progress.size(), 10u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
    // Between the first and the last build step several frames passed with progress below 0.9.
    const auto building =
        std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 0.9f; });
    EXPECT_GE(building, progression().ColorizerCount());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.9f), progress.end());
    for (size_t i = 1; i < ballY.size(); ++i)
        EXPECT_NE(ballY[i], ballY[i - 1]) << "the ball stood still at " << i;
    host.Step();
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->generated());
    int stages = 0;
    for (int i = 0; i < progression().ColorizerCount(); ++i) stages += progression().StageCount(i);
    EXPECT_EQ(static_cast<int>(path->levelButtonsLSList.size()), stages);
}

TEST_F(LoadingTest, TheBarFillsWithTheLoadAndNeverGoesBack) {
    LoadingScript::Load(host.engine(), "LevelSelection", "Home", true);
    host.Step();
    Ref<LoadingView> view = host.scene().FindObjectOfType<LoadingView>();
    ASSERT_TRUE(view);
    float last = 0;
    while (view) {
        EXPECT_GE(view->shown(), last);
        last = view->shown();
        host.Step();
    }
    EXPECT_GT(last, 0.85f);  // nearly full by the time the path replaces it
}

TEST_F(LoadingTest, EveryChangeRemembersTheSceneLeftDirectOrNot) {
    SceneLoading::LoadDirect(host.engine(), "Quick", "Home");
    host.Step();
    EXPECT_EQ(active(), "Quick");
    EXPECT_EQ(SceneLoading::lastSceneName, "Home");
    EXPECT_EQ(LoadingScript::lastSceneName, "Home");  // the same memory
    LoadingScript::Load(host.engine(), "Empty", "Quick", false);
    host.Step();
    EXPECT_EQ(active(), "Empty");
    EXPECT_EQ(LoadingScript::lastSceneName, "Quick");
}

TEST_F(LoadingTest, ATargetThisBuildDoesNotHaveLeadsBackInsteadOfHanging) {
    host.engine().scenes().Unregister("Gallery");  // a build without it
    ASSERT_TRUE(host.Load("Home"));
    LoadingScript::Load(host.engine(), "Gallery", "Home", true);
    host.Step();
    ASSERT_EQ(active(), "Loading");
    ASSERT_TRUE(StepUntilScene("Home", 1.0));
    EXPECT_EQ(scenes.end()[-2], "Loading");
}

TEST_F(LoadingTest, TheSplashGoesHomeDirectlyAfterSevenTenthsOfASecond) {
    host.engine().time().targetFrameRate = 30;
    SceneLoading::lastSceneName = "before";
    ASSERT_TRUE(host.Load("Splash"));
    const double start = host.engine().time().time;
    ASSERT_TRUE(StepUntilScene("Home", 2.0));
    EXPECT_NEAR(loadedAt.back() - start, SplashController::kDelay, 2.0 / 60);
    EXPECT_EQ(host.engine().time().targetFrameRate, 60);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Home"}));
    EXPECT_EQ(SceneLoading::lastSceneName, "before");
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

// The objects that outlive scenes are made once by the start, not by the scenes: the menu,
// the path and the level all find the same ones and add none of their own.
TEST_F(LoadingTest, TheStartMakesTheSurvivorsAndNoSceneAddsAny) {
    Ref<PlaySession> ps = PlaySession::Instance;
    Ref<ColorizersProgression> prog = ColorizersProgression::Instance;
    ASSERT_TRUE(ps && prog);
    EXPECT_EQ(ps->gameObject()->scene(), &host.engine().scenes().persistentScene());
    EXPECT_GT(prog->ColorizerCount(), 1);
    for (const char* scene : {"Home", "LevelSelection", "DotGameScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(host.Load(scene));
        host.Step();
        EXPECT_EQ(PlaySession::Instance.get(), ps.get());
        EXPECT_EQ(ColorizersProgression::Instance.get(), prog.get());
        EXPECT_EQ(host.scene().FindObjectOfType<PlaySession>(true), nullptr);
        EXPECT_EQ(host.scene().FindObjectOfType<ColorizersProgression>(true), nullptr);
    }
}

}  // namespace
}  // namespace tv::test
