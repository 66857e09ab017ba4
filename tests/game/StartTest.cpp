// The game's start as a first launch meets it: nothing set by hand, the program's own boot.
#include <gtest/gtest.h>

#include <optional>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "host/GameStaticsGuard.h"
#include "host/TestHost.h"
#include "hud/UIStageIndic.h"
#include "levels/LevelSelectionFlags.h"
#include "scenes/Boot.h"
#include "scenes/DotGameScene.h"
#include "session/Dot.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SettingsOptimizer.h"
#include "shell/SettingsInitializer.h"
#include "tutorial/NTutorial.h"

namespace tv::test {
namespace {

TEST(SettingsAtStartTest, MissingKeysGetTheirDefaultsPresentOnesAreKept) {
    GameStaticsGuard statics;
    struct Case {
        std::optional<float> ballSpeed;
        std::optional<const char*> controlType;
        float expectBall;
        const char* expectControlText;
        ControlType expectControl;
    } cases[] = {
        {std::nullopt, std::nullopt, 2.0f, "LineFree", ControlType::LineFree},  // a first start
        {3.5f, "LineRest", 3.5f, "LineRest", ControlType::LineRest},
        {0.0f, "Sideways", 0.0f, "Sideways", ControlType::LineFree},  // kept as stored, read as the default
    };
    for (const Case& c : cases) {
        SettingsStore store;
        if (c.ballSpeed) store.SetFloat(GlobalData::ballSpeedPPS, *c.ballSpeed);
        if (c.controlType) store.SetString(GlobalData::controlTypePPS, *c.controlType);
        SettingsInitializer::Initialize(store);
        EXPECT_FLOAT_EQ(store.GetFloat(GlobalData::ballSpeedPPS), c.expectBall);
        EXPECT_EQ(store.GetString(GlobalData::controlTypePPS), c.expectControlText);
        EXPECT_FLOAT_EQ(store.GetFloat(GlobalData::camSpeedPPS), 0.6f);
        EXPECT_EQ(store.GetInt(GlobalData::stepToColorPPS), 5);
        // ...and the stored values are what the game runs on.
        EXPECT_FLOAT_EQ(GlobalData::ballSpeed, c.expectBall);
        EXPECT_FLOAT_EQ(GlobalData::camSpeed, 0.6f);
        EXPECT_EQ(GlobalData::stepToColor, 5);
        EXPECT_EQ(GlobalData::controlType, c.expectControl);
    }
}

TEST(SettingsAtStartTest, BootLeavesSettingsAndLayersReadyBeforeAnySceneWakes) {
    // What the first scene's objects see when they wake.
    struct Seen {
        ControlType control = ControlType::Nothing;
        float ballSpeed = -1;
        int notReflect = -1, notReflect2 = -1;
    };
    static Seen seen;
    class Probe : public Behaviour {
    protected:
        void Awake() override {
            seen = {GlobalData::controlType, GlobalData::ballSpeed, SettingsOptimizer::layerNotReflect,
                    SettingsOptimizer::layerNotReflect2};
        }
    };
    TestHost host;
    host.engine().scenes().Register("Probe",
                                    [](Scene& s) { s.CreateGameObject("probe")->AddComponent<Probe>(); });
    ASSERT_TRUE(host.Load("Probe"));
    EXPECT_EQ(seen.control, ControlType::LineFree);
    EXPECT_FLOAT_EQ(seen.ballSpeed, 2.0f);
    const PhysicsWorld* world = host.engine().Get<PhysicsWorld>();
    ASSERT_GE(seen.notReflect, 0);
    ASSERT_GE(seen.notReflect2, 0);
    EXPECT_EQ(world->LayerName(seen.notReflect), "NotReflect");
    EXPECT_EQ(world->LayerName(seen.notReflect2), "NotReflect2");
    EXPECT_NE(seen.notReflect, seen.notReflect2);
    EXPECT_EQ(host.settings().GetString(GlobalData::controlTypePPS), "LineFree");
}

TEST(GameStaticsTest, AHostLeavesNothingBehindForTheNextTest) {
    {
        TestHost host;
        ASSERT_TRUE(host.Load("DotGameScene"));
        ASSERT_TRUE(PlaySession::Instance);
        ASSERT_TRUE(ColorizersProgression::Instance);
        ASSERT_FALSE(Colorizer::StateFolder().empty());
        // A test that changes everything and stops half way.
        GlobalData::controlType = ControlType::LineRest;
        GlobalData::developerSettingsOn = true;
        PauseAndTimeManager::paused = true;
        PauseAndTimeManager::OnPauseExit.Listen(nullptr,
                                                [] { ADD_FAILURE() << "a listener of an old test ran"; });
        LevelSelectionFlags::wasColIncrement = true;
        SceneLoading::lastSceneName = "Gallery";
        UIStageIndic::SetColorInactive(Color::Black());
        SetDotGameSceneAutoplay(true);
    }
    EXPECT_EQ(GlobalData::controlType, ControlType::Rect);  // the value before any start
    EXPECT_FALSE(GlobalData::developerSettingsOn);
    EXPECT_FALSE(PauseAndTimeManager::paused);
    PauseAndTimeManager::OnPauseExit.Emit();
    EXPECT_EQ(PauseAndTimeManager::OnPauseExit.ListenerCount(), 0u);
    EXPECT_FALSE(LevelSelectionFlags::wasColIncrement);
    EXPECT_TRUE(SceneLoading::lastSceneName.empty());
    EXPECT_EQ(UIStageIndic::colorInactive, UIStageIndic::kDefaultColorInactive);
    EXPECT_FALSE(DotGameSceneAutoplay());
    EXPECT_TRUE(PlaySession::Instance.id().IsNull());
    EXPECT_TRUE(ColorizersProgression::Instance.id().IsNull());
    EXPECT_TRUE(Dot::Instance.id().IsNull());
    EXPECT_EQ(SettingsOptimizer::layerNotReflect, -1);
    EXPECT_TRUE(Colorizer::StateFolder().empty());
}

LineSpriteDrawer* MainDrawer(Scene& scene) {
    for (LineSpriteDrawer* d : scene.FindObjectsOfType<LineSpriteDrawer>(true))
        if (d->gameObject()->name() == "LineSpriteDrawer") return d;
    return nullptr;
}

// The first level of a fresh data folder (the path's "0.1", the tutorial picture) is the
// guided one: the game stops with the hand showing a line; traced along the hand, the
// line stays and the ball bounces off it. Lines drawn anywhere else make nothing yet.
TEST(FirstLaunchTest, TheFirstLevelShowsALineTracedAlongTheHandTheBallBouncesOff) {
    TestHost host;
    ASSERT_TRUE(host.Load("DotGameScene"));
    host.Step();  // the driver's first frame: the explanation and the start panel come up
    // The player reads them and lets the level begin; the tutorial begins with it.
    auto* colours = host.scene().FindObjectOfType<ColorInGameManager>();
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(colours->objectivesPanelOpen);
    colours->CloseExplanationPanel();
    colours->CloseObjectivesPanel();
    host.Step();
    ASSERT_TRUE(PlaySession::Instance);
    EXPECT_EQ(PlaySession::Instance->gameMode, ModeGame::tutorial);
    Dot* dot = Dot::Instance.get();
    ASSERT_NE(dot, nullptr);
    LineSpriteDrawer* drawer = MainDrawer(host.scene());
    ASSERT_NE(drawer, nullptr);
    EXPECT_FALSE(drawer->listenDrawInput);
    auto* tutorial = host.scene().FindObjectOfType<NTutorial>();
    ASSERT_NE(tutorial, nullptr);

    // The ball flies a moment, then the game stops and asks for the first line.
    TutorialPrompt prompt;
    for (int i = 0; i < 180 && prompt.kind != TutorialPrompt::Kind::TraceLine; ++i) {
        host.Step();
        prompt = tutorial->CurrentPrompt();
    }
    ASSERT_EQ(prompt.kind, TutorialPrompt::Kind::TraceLine);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0);
    const Vec2 frozenAt = dot->transform()->position().xy();
    int reflections = 0;
    auto conn = dot->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer*) { ++reflections; });

    // A drag elsewhere does nothing; the drag along the hand leaves the line.
    host.DragWorld(frozenAt + Vec2{1.5f, 1}, frozenAt + Vec2{3, 3});
    host.FinishGestures();
    EXPECT_FALSE(drawer->lineIsDrawn);
    EXPECT_EQ(tutorial->CurrentPrompt().kind, TutorialPrompt::Kind::TraceLine);
    const Vec2 dir = (prompt.to - prompt.from).Normalized();
    host.DragWorld(prompt.from, prompt.to + dir * 0.3f);
    host.FinishGestures();
    LineSpriteDrawer* traced = tutorial->lineDrawSpaces.front()->lineSpriteDrawer.get();
    ASSERT_NE(traced, nullptr);
    ASSERT_TRUE(traced->longCont1);
    EXPECT_TRUE(traced->longCont1->gameObject()->activeInHierarchy());  // the finished line is shown
    EXPECT_GT(Vec2::Distance(traced->GetPointOfStart(), traced->GetPointOfEnd()), 2.5f);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);

    const Vec2 facing = dot->Facing();
    ASSERT_LT(facing.x, 0);  // up and to the left, towards the line
    for (int i = 0; i < 120 && reflections == 0; ++i) host.Step();
    EXPECT_EQ(reflections, 1);
    EXPECT_GT(dot->Facing().x, 0.4f);  // off the line: now up and to the right
    EXPECT_GT(dot->Facing().y, 0.2f);
    EXPECT_FALSE(dot->dead);
}

}  // namespace
}  // namespace tv::test
