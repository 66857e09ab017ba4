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

// The first level of a fresh data folder (the path's "0.1", the tutorial picture); a drag
// across the ball's way must leave a line that the ball bounces off.
TEST(FirstLaunchTest, TheFirstLevelDrawsALineTheBallBouncesOff) {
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
    int reflections = 0;
    LineSpriteDrawer* reflectedBy = nullptr;
    auto conn = dot->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* d) {
        ++reflections;
        reflectedBy = d;
    });

    // A wall across the ball's way, as a player would draw it: up and to the left it goes.
    const Vec2 p = dot->transform()->position().xy();
    const Vec2 facing = dot->Facing();
    ASSERT_LT(facing.x, 0);
    ASSERT_GT(facing.y, 0);
    const Vec2 ahead = p + facing * 3.0f;
    host.DragWorld({ahead.x, ahead.y - 1.5f}, {ahead.x, ahead.y + 1.5f});
    host.FinishGestures();
    EXPECT_TRUE(drawer->gameObject()->activeInHierarchy());
    EXPECT_TRUE(drawer->lineIsDrawn);
    EXPECT_TRUE(drawer->lineIsHard);
    ASSERT_TRUE(drawer->longCont1);
    EXPECT_TRUE(drawer->longCont1->gameObject()->activeInHierarchy());  // the finished line is shown
    EXPECT_GT(drawer->Length(), 2.5f);

    const float speed = dot->myRigidbody->velocity().Length();
    host.Advance(1.0);
    EXPECT_EQ(reflections, 1);
    EXPECT_EQ(reflectedBy, drawer);
    EXPECT_GT(dot->Facing().x, 0.4f);  // mirrored off the wall: now up and to the right
    EXPECT_GT(dot->Facing().y, 0.4f);
    EXPECT_NEAR(dot->myRigidbody->velocity().Length(), speed, 0.05f);
    EXPECT_FALSE(dot->dead);
}

}  // namespace
}  // namespace tv::test
