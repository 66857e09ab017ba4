#include <gtest/gtest.h>

#include "drawing/DashWhiteInfo.h"
#include "drawing/InGameControlsSetter.h"
#include "drawing/LineAngleManager.h"
#include "hud/ExtraLinesButton.h"
#include "colouring/ColorInGameManager.h"
#include "drawing/ProtectionManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameSceneFixture.h"
#include "hud/ScoreManager.h"
#include "session/GlobalData.h"
#include "session/SpeedAmplifier.h"
#include "session/TimeCounter.h"
#include "session/TimeScaleManager.h"
#include "shell/NotificationsPanel.h"

namespace tv::test {

TEST(DashWhiteInfoTest, WorldSizesFromPixelMetrics) {
    DashWhiteInfo d;
    d.pixelsPerUnit = 100;
    d.pixelWidth = 128;
    d.pixelHeight = 40;
    d.leftMargingPx = d.rightMarginPx = d.topMarginPx = d.bottomMarginPx = 8;
    EXPECT_FLOAT_EQ(d.GetBaseWidth({2, 1}), 2.56f);
    EXPECT_FLOAT_EQ(d.GetBaseHeight({1, 0.5f}), 0.2f);
    EXPECT_FLOAT_EQ(d.GetBaseLeftMargin(), 0.08f);
    const Vec2 v = d.CountVisibleDashSize({1, 0.5f});
    EXPECT_FLOAT_EQ(v.x, 1.12f);
    EXPECT_FLOAT_EQ(v.y, 0.12f);
    EXPECT_EQ(d.CountVisibleDashSize({0, 0}), d.CountVisibleDashSize({1, 1}));  // zero scale counts as one
}

TEST(ProtectionFitTest, WideScreensGuardACentredNineBySixteenArea) {
    // A view 12 units wide on a 3:4 tablet: the lines stand 9/16 of the height apart.
    EXPECT_NEAR(ProtectionManager::GuardedWidth(12, 1536, 2048), 12 * 2048 * 0.0625f * 9 / 1536, 1e-4);
    EXPECT_FLOAT_EQ(ProtectionManager::GuardedWidth(9, 900, 1600), 9);   // 9:16 itself
    EXPECT_FLOAT_EQ(ProtectionManager::GuardedWidth(9, 900, 2000), 9);   // taller: the screen's edges
}

TEST_F(GameSceneTest, ReachingTheTargetFadesTheSideLinesOnce) {
    Play(1);
    auto* prot = host.scene().FindObjectOfType<ProtectionManager>();
    ASSERT_TRUE(prot->lineVLeft->gameObject()->activeSelf());
    driver()->SetGameTargetReached();
    EXPECT_TRUE(driver()->gameTargetReached);
    EXPECT_FALSE(prot->lineVLeft->gameObject()->activeSelf());
    EXPECT_FALSE(prot->lineVRight->gameObject()->activeSelf());
    const size_t ghostsAfter = host.scene().FindObjectsOfType<SpriteSquareGhost>().size();
    prot->TurnOffLines(true, true);  // already off: no more ghosts
    EXPECT_EQ(host.scene().FindObjectsOfType<SpriteSquareGhost>().size(), ghostsAfter);
}

TEST_F(GameSceneTest, ToggleHandsTheNextDragBetweenDrawers) {
    resources->extraLines = 3;
    host.settings().SetInt(SpriteDrawersManager::secondLineOnPPS, 0);
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    auto* manager = host.scene().FindObjectOfType<SpriteDrawersManager>();
    EXPECT_FALSE(manager->extraLinesOn);
    Drag({-2, -4}, {0, -4});
    host.Step(2);
    EXPECT_TRUE(drawer(1)->listenDrawInput);  // switched off: the main drawer goes on
    manager->ToggleSecondLine();
    EXPECT_TRUE(manager->extraLinesOn);
    EXPECT_EQ(host.settings().GetInt(SpriteDrawersManager::secondLineOnPPS), 1);
    EXPECT_FALSE(drawer(1)->listenDrawInput);
    EXPECT_TRUE(drawer(2)->listenDrawInput);
    manager->ToggleSecondLine();
    EXPECT_TRUE(drawer(1)->listenDrawInput);
    EXPECT_FALSE(drawer(2)->listenDrawInput);
    EXPECT_EQ(host.settings().GetInt(SpriteDrawersManager::secondLineOnPPS), 1 - 1);
}

TEST_F(GameSceneTest, RectControlHidesTheFreeDrawerWhenLeavingPause) {
    ASSERT_EQ(GlobalData::controlType, ControlType::LineFree);  // the default of a first start
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    Drag({-2, -4}, {0, -4});
    ASSERT_TRUE(drawer(1)->lineIsHard);
    auto* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ptm->TogglePause();
    GlobalData::controlType = ControlType::Rect;
    ptm->TogglePause();
    EXPECT_FALSE(drawer(1)->gameObject()->activeSelf());
    EXPECT_FALSE(drawer(1)->lineIsHard);
}

TEST_F(GameSceneTest, RestrictedAngleKeepsTheFirstAxis) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d = drawer(1);
    d->restrictAngle = true;
    // Starts more vertical than horizontal, then swings sideways.
    Camera* cam = camera();
    input().InjectPointerDown(cam->WorldToScreenPoint(Vec2{0, -2}));
    host.Step();
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{0.1f, -3}));
    host.Step();
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{3, -3.5f}));
    host.Step();
    input().InjectPointerUp(cam->WorldToScreenPoint(Vec2{3, -3.5f}));
    host.Step();
    EXPECT_TRUE(d->lineIsDrawn);
    EXPECT_FLOAT_EQ(d->GetPointOfEnd().x, d->GetPointOfStart().x);
    EXPECT_NEAR(d->GetPointOfEnd().y, -3.5f, 0.05f);
}

TEST_F(GameSceneTest, BallHittingTheLineBeingDrawnEndsTheDrag) {
    Play(1);
    mover()->StopCameraMovement();
    Aim(-90, 4);
    const Vec2 p = BallPos();
    LineSpriteDrawer* d = drawer(1);
    Camera* cam = camera();
    const float y = p.y - 1.5f;
    input().InjectPointerDown(cam->WorldToScreenPoint(Vec2{p.x - 1.5f, y}));
    host.Step();
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{p.x + 1.5f, y}));
    // Hold the finger there while the ball arrives.
    for (int i = 0; i < 40 && dot()->Facing().y < 0; ++i) host.Step();
    EXPECT_GT(dot()->Facing().y, 0);
    EXPECT_TRUE(d->lineIsDrawn);
    EXPECT_FALSE(d->drawing);
    EXPECT_TRUE(d->waitDrawForReset);
    // The rest of this drag is ignored; the release makes no tap marker.
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{p.x + 3, y - 2}));
    host.Step();
    input().InjectPointerUp(cam->WorldToScreenPoint(Vec2{p.x + 3, y - 2}));
    host.Step();
    EXPECT_EQ(d->tapMarkersShown(), 0);
    EXPECT_NEAR(d->GetPointOfEnd().x, p.x + 1.5f, 0.05f);
}

TEST_F(GameSceneTest, SpeedGrowsOnlyOnSingleUnitSteps) {
    Play(1);
    auto* amp = host.scene().FindObjectOfType<SpeedAmplifier>();
    auto* score = host.scene().FindObjectOfType<ScoreManager>();
    mover()->StopCameraMovement();
    score->countingDistance = false;
    ASSERT_TRUE(amp->inited);
    const float v0 = dot()->velocity;
    score->scoreFromDistance = static_cast<int>(amp->prevDist) + 2;  // a jump of two
    host.Step();
    EXPECT_FLOAT_EQ(dot()->velocity, v0);
    score->scoreFromDistance += 1;
    host.Step();
    const float v1 = dot()->velocity;
    EXPECT_NEAR(v1, v0 + amp->eachUnitDotSpeedAdd, 1e-5);
    // The camera's share is taken of the new ball speed, then raised by one step.
    EXPECT_NEAR(mover()->GetSpeedInPerc100(), 40 * v0 / v1 + amp->eachUnitCamSpeedPercAdd, 1e-3);
}

TEST_F(GameSceneTest, CompletedPictureShowsTheFinishingPanelInsteadOfALevel) {
    auto pic = progression->colorizers[1];
    for (auto& s : pic->stages) s.stagePassed = true;
    pic->allTargetsCompleted = true;
    pic->SaveStateToXml();
    session->SetCheckCompletionOnStart(true);
    Play(1);
    EXPECT_TRUE(dot()->manuallyDisabledRenderers);
    EXPECT_FALSE(session->CheckCompletionOnStart());
    EXPECT_TRUE(host.scene().FindObjectOfType<ColorInGameManager>()->preGameFinishingPanelShown);
    host.Advance(3);
    EXPECT_FALSE(dot()->dead);
}

TEST_F(GameSceneTest, BonusLevelWithAllColoursPassesTheStageAndMovesTheHighestPicture) {
    Play(1, 0, ModeGame::bonusLevel);
    EXPECT_EQ(driver()->currentGameMode, ModeGame::bonusLevel);
    const int highest = progression->GetHighestColorizerIndex();
    driver()->SetColorTargetReached();
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    EXPECT_TRUE(driver()->gameTargetReached);
    EXPECT_TRUE(driver()->GetColorizer()->stages[0].stagePassed);
    EXPECT_EQ(progression->GetHighestColorizerIndex(), highest + 1);
}

TEST_F(GameSceneTest, PassedTargetAtDeathMarksTheStageAndTheNextStageOpens) {
    Play(1);
    driver()->SetGameTargetReached();
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    EXPECT_TRUE(session->targetReached);
    EXPECT_TRUE(driver()->GetColorizer()->stages[0].stagePassed);
    // Saved: a fresh copy of the picture reads the mark back.
    Colorizer fresh = *progression->colorizers[1];
    fresh.LoadStateFromXml();
    EXPECT_TRUE(fresh.stages[0].stagePassed);
}

}  // namespace tv::test

namespace tv::test {

TEST_F(GameSceneTest, WithAUiElementSelectedALineNeedsALongerDrag) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d = drawer(1);
    d->uiElementSelected = [] { return true; };
    Drag({0, -4}, {0.3f, -4});
    EXPECT_EQ(d->tapMarkersShown(), 1);  // 0.3 is below the raised 0.4
    EXPECT_FALSE(d->lineIsDrawn);
    Drag({0, -4}, {1.0f, -4});
    EXPECT_TRUE(d->lineIsDrawn);
    EXPECT_FLOAT_EQ(d->minDelta, d->normalMinDelta);  // back to normal after the line
}

TEST_F(GameSceneTest, TimeStageCountsDownAndReportsOnce) {
    Play(1, 2);  // the third stage of picture 1 is a time target
    const ColorizerStage& stage = progression->colorizers[1]->stages[2];
    ASSERT_EQ(stage.gameTargetType, GameTargetType::Time);
    const float target = stage.gameTarget;
    dot()->Hide();
    auto* tc = host.scene().FindObjectOfType<TimeCounter>();
    auto* notes = host.scene().FindObjectOfType<NotificationsPanel>();
    ASSERT_NE(notes, nullptr);
    const size_t notesBefore = notes->shown.size();
    EXPECT_TRUE(tc->checkForAimEnabled);
    EXPECT_FALSE(mover()->distanceAim < CameraMover::kNoDistanceAim);
    host.Advance(target - 0.5);
    EXPECT_FALSE(driver()->gameTargetReached);
    host.Advance(1.5);
    EXPECT_TRUE(driver()->gameTargetReached);
    EXPECT_FALSE(tc->checkForAimEnabled);
    // The driver heard of it once ("objective completed"), however long the level goes on.
    host.Advance(5);
    EXPECT_EQ(notes->shown.size(), notesBefore + 1);
}

TEST_F(GameSceneTest, TimeScaleManagerWaitsFiveFrames) {
    Play(1);
    auto* m = MakeBehaviour<TimeScaleManager>(host.scene(), "tsm", [](TimeScaleManager& t) {
        t.wishedTimeScale = 0.25f;
        t.setOnStart = true;
    });
    (void)m;
    host.Step(5);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
    host.Step(2);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0.25f);
}

}  // namespace tv::test

namespace tv::test {

struct ScreenCase {
    int width, height;
    float orthoFactor;   // of the scene's orthographic size
    float guardedWidth;  // distance between the side lines, in view heights
};

// The fixture's host is made before the test body, so each case sets the size first.
class ScreenFitTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFitTest, ViewAndSideLinesFitTheScreen) {
    const ScreenCase c = GetParam();
    // The next fixtures get the default screen again, however this case ends.
    struct RestoreOptions {
        ~RestoreOptions() { GameSceneTest::hostOptionsForTests() = {}; }
    } restore;
    struct Fixture : GameSceneTest {
        void TestBody() override {}
    };
    TestHost::Options o;
    o.width = c.width;
    o.height = c.height;
    GameSceneTest::hostOptionsForTests() = o;
    Fixture f;
    f.SetUpForTests();
    f.PlayForTests(1);
    Camera* cam = Camera::main(f.host.engine());
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize(), f.tuning.camera.orthographicSize * c.orthoFactor, 1e-3);
    auto* prot = f.host.scene().FindObjectOfType<ProtectionManager>();
    const float left = prot->lineVLeft->transform()->position().x;
    const float right = prot->lineVRight->transform()->position().x + prot->lineThickness;
    EXPECT_NEAR(right - left, cam->orthographicSize() * 2 * c.guardedWidth, 1e-3);
    EXPECT_NEAR((left + right) / 2, cam->transform()->position().x, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(ScreenCase{540, 960, 1.0f, 0.5625f},    // 9:16
                                           ScreenCase{540, 1200, 1.25f, 0.45f},    // 9:20: taller view, screen edges
                                           ScreenCase{768, 1024, 1.0f, 0.5625f}));  // 3:4: a centred 9:16 area

}  // namespace tv::test

namespace tv::test {

TEST_F(GameSceneTest, ControlSwitchAcrossAPauseLeavesNoHiddenReflectingLine) {
    RestoreOnExit keep(GlobalData::controlType);
    GlobalData::controlType = ControlType::LineFree;
    Play(1);
    mover()->StopCameraMovement();
    Aim(90, 0);  // the ball waits while the line is drawn
    LineSpriteDrawer* d = drawer(1);
    const float lineY = BallPos().y - 3.0f;
    Drag({-4.0f, lineY}, {4.0f, lineY});
    ASSERT_TRUE(d->lineIsHard);
    auto* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ptm->TogglePause();
    GlobalData::controlType = ControlType::LineRest;  // the bar drawer takes over: the free drawer and its line go
    ptm->TogglePause();
    ASSERT_FALSE(d->gameObject()->activeSelf());
    EXPECT_FALSE(d->lineIsHard);
    EXPECT_FALSE(d->longCont1->gameObject()->activeSelf());
    // Off the left side line and down through where the line was: nothing is there now.
    int lineBounces = 0;
    auto conn = dot()->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* l) { lineBounces += l == d; });
    dot()->transform()->SetPosition({-3.4f, lineY + 1.5f, 0});
    Aim(225, 4);
    host.Advance(1.0);
    EXPECT_EQ(lineBounces, 0);
    EXPECT_LT(dot()->Facing().y, 0);
    EXPECT_LT(BallPos().y, lineY - 0.5f);
    EXPECT_FALSE(d->lineIsHard);
    // Nor is there an old line for the next drag to fade, once the free line is back.
    dot()->Hide();
    ptm->TogglePause();
    GlobalData::controlType = ControlType::LineFree;
    ptm->TogglePause();
    ASSERT_TRUE(d->gameObject()->activeSelf());
    const int ghosts = d->ghostsRequested();
    Drag({-2, lineY + 2}, {0, lineY + 2});
    EXPECT_EQ(d->ghostsRequested(), ghosts);
    EXPECT_TRUE(d->lineIsHard);
}

TEST_F(GameSceneTest, BallIgnoresASecondTouchOfTheLineItLastBouncedOff) {
    Play(1);
    mover()->StopCameraMovement();
    LineSpriteDrawer* d = drawer(1);
    int reflections = 0;
    auto conn = dot()->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* l) { reflections += l == d; });
    Aim(-90, 4);
    const Vec2 p = BallPos();
    const float lineY = p.y - 3.0f;
    Drag({p.x - 1.5f, lineY}, {p.x + 1.5f, lineY});
    host.Advance(1.0);
    ASSERT_EQ(reflections, 1);
    ASSERT_EQ(dot()->lastReflectedLine.get(), d);
    // The same line solid again before the ball touched anything else (two contacts of
    // one bounce, say): the ball keeps its way and nobody hears of a second bounce.
    d->MakeLineHard();
    dot()->transform()->SetPosition({p.x, lineY + 1.0f, 0});
    Aim(-90, 4);
    host.Advance(0.5);
    EXPECT_EQ(reflections, 1);
    EXPECT_LT(dot()->Facing().y, -0.99f);
}

TEST_F(GameSceneTest, TutorialLevelKeepsTheExtraLinesOff) {
    resources->extraLines = 3;  // owned, and the stored switch is on (absent)
    Play(0, 1);  // a stage of the tutorial picture past the guided one: the player draws at once
    ASSERT_EQ(driver()->currentGameMode, ModeGame::tutorial);
    mover()->StopCameraMovement();
    dot()->Hide();
    auto* manager = host.scene().FindObjectOfType<SpriteDrawersManager>();
    EXPECT_FALSE(manager->extraLinesOn);
    EXPECT_FALSE(manager->extraLinesButton->interactable);
    // Even switched on from code, a finished line is not handed to the extra drawer.
    manager->ToggleSecondLine();
    ASSERT_TRUE(manager->extraLinesOn);
    ASSERT_TRUE(drawer(1)->listenDrawInput);
    Drag({-2, -4}, {0, -4});
    host.Step(3);
    EXPECT_TRUE(drawer(1)->lineIsDrawn);
    EXPECT_TRUE(drawer(1)->listenDrawInput);
    EXPECT_FALSE(drawer(2)->listenDrawInput);
    EXPECT_EQ(resources->extraLines, 3);
}

TEST_F(GameSceneTest, OneOneLineFadesAsASingleSpriteGhostThatReturnsToThePool) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d = drawer(1);
    d->lineDrawMode = LineDrawMode::OneOne;
    Drag({-2, -4}, {1, -4});
    ASSERT_TRUE(d->oldLineOn);
    EXPECT_TRUE(d->longCont1->gameObject()->activeSelf());
    EXPECT_FALSE(d->shortCont1->gameObject()->activeSelf());
    const Vec2 linePos = d->longCont1->transform()->position().xy();
    auto* ghosts = SquareGhostManager::Instance.get();
    ASSERT_EQ(ghosts->BusyCount(), 0);
    Drag({-2, 2}, {1, 2});  // the next line fades the first
    ASSERT_EQ(d->ghostsRequested(), 1);
    ASSERT_EQ(ghosts->BusyCount(), 1);
    SpriteSquareGhost* ghost = nullptr;
    for (auto& g : ghosts->ghosts)
        if (g && g->gameObject()->activeSelf()) ghost = g.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->cornerBottomLeftSR->gameObject()->activeSelf());
    EXPECT_FALSE(ghost->cornerTopLeftSR->gameObject()->activeSelf());
    EXPECT_FALSE(ghost->cornerTopRightSR->gameObject()->activeSelf());
    EXPECT_FALSE(ghost->cornerBottomRightSR->gameObject()->activeSelf());
    EXPECT_NEAR(Vec2::Distance(ghost->cornerBottomLeftSR->transform()->position().xy(), linePos), 0, 1e-4);
    host.Advance(tuning.ghosts.commonTimeToFade + 0.1);
    EXPECT_EQ(ghosts->BusyCount(), 0);  // faded, and free for the next line
}

TEST_F(GameSceneTest, AnglePairingHearsOfEachFinishedLineFromTheDrawers) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* main = drawer(1);
    LineSpriteDrawer* second = drawer(2);
    // The alternative pairing instead of the drawer manager.
    main->myManager = nullptr;
    second->myManager = nullptr;
    auto* angles = MakeBehaviour<LineAngleManager>(host.scene(), "LineAngleManager", [&](LineAngleManager& a) {
        a.drawerMain = main;
        a.drawerSecond = second;
    });
    main->lineAngleManager = angles;
    second->lineAngleManager = angles;
    Drag({-2, -4}, {0, -3});
    ASSERT_TRUE(main->lineIsDrawn);
    EXPECT_FALSE(main->listenDrawInput);
    EXPECT_TRUE(second->listenDrawInput);
    // The second line starts where the first ended, wherever the finger went down.
    Drag({2, 3}, {2, 1});
    ASSERT_TRUE(second->lineIsDrawn);
    EXPECT_NEAR(Vec2::Distance(second->GetPointOfStart(), Vec2{0, -3}), 0, 0.05f);
    EXPECT_NEAR(Vec2::Distance(second->GetPointOfEnd(), Vec2{2, 1}), 0, 0.05f);
    EXPECT_TRUE(main->listenDrawInput);
    EXPECT_FALSE(second->listenDrawInput);
}

}  // namespace tv::test
