/*
 * Plays the game scene through a real host and checks level start, line drawing, ball reflection,
 * ghosts, death, continue and pause together. Play loads the level and closes its opening panels;
 * Drag then feeds pointer events frame by frame, while Aim overrides the ball's direction and
 * speed. Drawing cases stop the camera first, since Drag converts its world points to screen
 * points once and a climbing view would shift the line. Continue cases need the ball to have died
 * beforehand, because the session values stored at death decide where the reloaded level resumes.
 */
#include "game/GameSceneFixture.h"

#include "colouring/ColorInGameManager.h"
#include "drawing/LineSpriteDrawerCollider.h"
#include "drawing/ProtectionManager.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/ScoreManager.h"
#include "session/GlobalData.h"
#include "session/SpeedAmplifier.h"
#include "tutorial/NTutorial.h"

namespace tv::test {

TEST_F(GameSceneTest, PictureZeroPlaysTheTutorialAndTheModeIsWrittenBack) {
    Play(0);
    EXPECT_EQ(driver()->currentGameMode, ModeGame::tutorial);
    // Play passes the mode as undefined; the scene picks it from the picture and stores the choice
    // in the session.
    EXPECT_EQ(session->gameMode, ModeGame::tutorial);
    EXPECT_TRUE(driver()->tutorialGameField.Alive());
    EXPECT_TRUE(host.scene().FindObjectOfType<NTutorial>()->begun());
    EXPECT_EQ(session->gameSceneManager.get(), driver());
}

TEST_F(GameSceneTest, AnotherPictureStartsAnOrdinaryLevel) {
    Play(1);
    GameSceneManager* d = driver();
    EXPECT_EQ(d->currentGameMode, ModeGame::game);
    EXPECT_EQ(session->gameMode, ModeGame::game);
    EXPECT_FALSE(d->tutorialGameField.Alive());
    // The objectives panel closed: the game runs and the main drawer listens.
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
    EXPECT_TRUE(drawer(1)->listenDrawInput);
    EXPECT_FALSE(drawer(2)->listenDrawInput);
    // The view climbs at 0.4 of the ball's speed, so a ball at 5 would give a view speed of 2.
    EXPECT_NEAR(mover()->MoveSpeed(), dot()->velocity * 0.4f, 1e-5);
    auto* prot = host.scene().FindObjectOfType<ProtectionManager>();
    EXPECT_TRUE(prot->lineVLeft->gameObject()->activeInHierarchy());
    EXPECT_FALSE(prot->lineHTop->gameObject()->activeInHierarchy());
    // Distance target of stage 0 is handed to the camera.
    EXPECT_FLOAT_EQ(mover()->distanceAim, progression->colorizers[1]->stages[0].gameTarget);
    EXPECT_TRUE(mover()->checkForAimEnabled);
}

TEST_F(GameSceneTest, ReplayingAPassedStageStartsWithTheTargetUnreached) {
    auto pic = progression->colorizers[1];
    pic->stages[0].stagePassed = true;
    // Saved as well as set in memory, so the stage counts as passed even if the level start reads
    // the stored state again.
    pic->SaveStateToXml();
    session->nullifyTargetForSession = true;
    Play(1);
    EXPECT_FALSE(driver()->gameTargetReached);
    EXPECT_TRUE(mover()->checkForAimEnabled);
}

TEST_F(GameSceneTest, DragUnderTheFallingBallMakesALineThatReflectsOnce) {
    Play(1);
    mover()->StopCameraMovement();
    int reflections = 0;
    // The comparison adds 1 for the main drawer's line and 0 for another one, so a reflection off
    // something else cannot raise the count.
    auto conn = dot()->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* d) { reflections += d == drawer(1); });
    Aim(-90, 4);
    const Vec2 p = BallPos();
    // The line lies 3 units below the ball, which needs about 0.75 s at speed 4. The drag takes a
    // few frames, so the line is finished well before the ball arrives, and the second that
    // follows leaves time to bounce.
    Drag({p.x - 1.5f, p.y - 3.0f}, {p.x + 1.5f, p.y - 3.0f});
    LineSpriteDrawer* d = drawer(1);
    EXPECT_TRUE(d->lineIsDrawn);
    EXPECT_TRUE(d->lineIsHard);
    EXPECT_TRUE(d->oldLineOn);
    EXPECT_EQ(d->ghostsRequested(), 0);
    host.Advance(1.0);
    EXPECT_EQ(reflections, 1);
    EXPECT_GT(dot()->Facing().y, 0.99f);                  // mirrored straight up
    EXPECT_NEAR(dot()->myRigidbody->velocity().Length(), 4, 0.05f);  // speed kept
    EXPECT_FALSE(d->lineIsHard);                           // lets the ball through now
    EXPECT_EQ(dot()->lastReflectedLine.get(), d);

    // Sent down again without touching anything else, it passes through.
    const float lineY = p.y - 3.0f;
    Aim(-90, 4);
    // At speed 4 this is 4.8 units of travel, enough to go from above the line to more than a unit
    // below it.
    host.Advance(1.2);
    EXPECT_LT(BallPos().y, lineY - 1.0f);
    EXPECT_EQ(reflections, 1);
}

TEST_F(GameSceneTest, AfterAWallBounceTheLineReflectsAgain) {
    Play(1);
    mover()->StopCameraMovement();
    int reflections = 0;
    auto conn = dot()->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* d) { reflections += d == drawer(1); });
    Aim(-90, 4);
    const Vec2 p = BallPos();
    const float lineY = p.y - 3.0f;
    // Wide enough to lie under the ball both here and near the left side, where it is placed
    // later.
    Drag({-4.0f, lineY}, {4.0f, lineY});
    host.Advance(1.0);
    ASSERT_EQ(reflections, 1);
    // Down and to the left: first the left protection line, then the soft line...
    dot()->transform()->SetPosition({-3.4f, lineY + 1.5f, 0});
    // 225 degrees points down and left, about 2.8 units per second on each axis. From 1.5 units
    // above the line the ball therefore reaches it within the second, after touching the side
    // line.
    Aim(225, 4);
    host.Advance(1.0);
    EXPECT_EQ(reflections, 2);  // ...which was made solid again by the wall bounce
    EXPECT_GT(dot()->Facing().y, 0);
}

TEST_F(GameSceneTest, ShortDragIsATapAndKeepsTheOldLine) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d = drawer(1);
    Drag({-1, -5}, {1, -5});
    ASSERT_TRUE(d->oldLineOn);
    auto* ghosts = SquareGhostManager::Instance.get();
    // Read after the first line is drawn, so the increase of one below belongs to the tap alone.
    const int busy = ghosts->BusyCount();
    Drag({2, 2}, {2.08f, 2});  // 0.08 units
    EXPECT_EQ(d->tapMarkersShown(), 1);
    EXPECT_EQ(ghosts->BusyCount(), busy + 1);
    EXPECT_TRUE(d->oldLineOn);
    EXPECT_TRUE(d->lineIsHard);
    // The tap moves the start point to its own height of 2, although the line kept on screen is
    // still the one at -5.
    EXPECT_FLOAT_EQ(d->GetPointOfStart().y, 2);
    // A longer drag of the same drawer fades the old line, but only once past minDelta.
    Drag({0, 3}, {2, 3});
    // One request in total: the old line fading. The tap marker occupied a ghost too, but is not
    // counted here.
    EXPECT_EQ(d->ghostsRequested(), 1);
}

TEST_F(GameSceneTest, TooShortLineIsRejectedAndFadesAsAGhost) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d = drawer(1);
    auto* ghosts = SquareGhostManager::Instance.get();
    // 0.4 units is too long for a tap and too short for a line, so the drag is drawn and then
    // rejected.
    Drag({0, -4}, {0.4f, -4});
    EXPECT_FALSE(d->lineIsDrawn);
    EXPECT_FALSE(d->lineIsHard);
    EXPECT_EQ(d->ghostsRequested(), 1);
    EXPECT_EQ(ghosts->BusyCount(), 1);
    EXPECT_EQ(d->longCont1->color(), d->tooSmallColor);
    // The extra 0.1 s puts the check safely past the end of the fade, whichever frame it falls on.
    host.Advance(tuning.ghosts.commonTimeToFade + 0.1);
    EXPECT_EQ(ghosts->BusyCount(), 0);
}

TEST_F(GameSceneTest, LineAgainstTheBallIsRejected) {
    Play(1);
    mover()->StopCameraMovement();
    // At 0.05 units per second the ball moves less than 0.01 units during the ten frames of the
    // drag, so the gap of 0.55 below its centre stays as set.
    Aim(90, 0.05f);  // nearly still, and awake
    const Vec2 p = BallPos();
    LineSpriteDrawer* d = drawer(1);
    // The finger rests a moment at the end, as a finger does.
    Drag({p.x - 1.5f, p.y - 0.55f}, {p.x + 1.5f, p.y - 0.55f}, 4, 4);
    EXPECT_FALSE(d->lineIsDrawn);
    EXPECT_EQ(d->ghostsRequested(), 1);
    EXPECT_EQ(SquareGhostManager::Instance->BusyCount(), 1);
}

TEST_F(GameSceneTest, GhostPoolShowsNoGhostWhenEveryGhostIsBusy) {
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    auto* ghosts = SquareGhostManager::Instance.get();
    // Each drag is too short for a line and asks for a ghost. A single move frame keeps the round
    // brief: a ghost that finished fading before the last drag would free a place, and the pool
    // would no longer be full.
    for (int i = 0; i < tuning.ghosts.poolSize + 1; ++i) Drag({0, -4}, {0.3f, -4}, 1);
    EXPECT_EQ(ghosts->BusyCount(), tuning.ghosts.poolSize);
    // The drawer counts requests, including the one the full pool could not serve.
    EXPECT_EQ(drawer(1)->ghostsRequested(), tuning.ghosts.poolSize + 1);
}

TEST_F(GameSceneTest, LeavingTheBottomDiesOnceAfterTheDelayAndSavesTheSession) {
    Play(1);
    int deaths = 0;
    double deadAt = -1, diedAt = -1;
    // The event comes later than the dead flag; recording both times allows the delay between them
    // to be measured.
    auto conn = dot()->SubscribeToOnDotDied(nullptr, [&] {
        ++deaths;
        diedAt = host.engine().time().time;
    });
    Aim(-90, 6);
    // The limit of 600 frames makes a ball that never dies fail the assertion below instead of
    // looping for ever. A deadAt of -1 means not dead yet.
    for (int i = 0; i < 600 && deadAt < 0; ++i) {
        host.Step();
        // The pointer is tested first because Dot::Instance becomes null once the ball is gone.
        if (dot() && dot()->dead) deadAt = host.engine().time().time;
    }
    ASSERT_GE(deadAt, 0);
    const float bottom = camera()->viewRect().y;
    host.Advance(3);
    EXPECT_EQ(deaths, 1);
    // Times are sampled once a frame, so the tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(diedAt - deadAt, tuning.ball.gameOverDelay, 1.5 / 60);
    EXPECT_EQ(Dot::Instance.get(), nullptr);
    EXPECT_TRUE(driver()->dotDied);
    EXPECT_LT(session->dotYOnDeath, bottom);
    EXPECT_NEAR(session->camStoppedAt, mover()->DistancePassed(), 1e-4);
    EXPECT_GT(session->camStoppedAt, 0);
    auto* score = host.scene().FindObjectOfType<ScoreManager>();
    EXPECT_EQ(session->scoreFromDistOnDeath, score->scoreFromDistance);
    EXPECT_EQ(session->scoreFromStarsOnDeath, score->scoreFromStars);
    // Progress is stored in whole units: a distance of 12.7 is kept as 12.
    EXPECT_FLOAT_EQ(session->progression, std::floor(mover()->DistancePassed()));
    EXPECT_TRUE(session->targetJustReached);
    EXPECT_FALSE(session->targetReached);
    EXPECT_TRUE(host.scene().Find("GameOverPanel") != nullptr);
    // The camera stopped with the ball.
    const float camY = mover()->GetCamPos().y;
    host.Advance(1);
    EXPECT_FLOAT_EQ(mover()->GetCamPos().y, camY);
}

TEST_F(GameSceneTest, ContinuePutsBallAndCameraBackAndGivesThreeHealthOnce) {
    Play(1);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_EQ(Dot::Instance.get(), nullptr);
    // Copied now, because the second death later in this case writes new values to the session.
    const float dotY = session->dotYOnDeath;
    const float stoppedAt = session->camStoppedAt;
    auto* fake = host.runtime().fakes()->rewardedVideo;
    // Holding the result back keeps the first video pending, so the second tap arrives while it is
    // still running.
    fake->immediate = false;
    driver()->ContinueButton();
    driver()->ContinueButton();  // a second quick tap asks for no second video
    EXPECT_EQ(fake->showCount, 1);
    fake->CompleteNow(RewardedVideoResult::Finished);
    WaitForReload();
    ASSERT_NE(dot(), nullptr);
    EXPECT_EQ(session->usedContinues, 1);
    // The ball starts with 1 health and the first continue adds 3. After the second continue it is
    // back to 1.
    EXPECT_EQ(dot()->health, 4);
    EXPECT_NEAR(BallPos().y, dotY, 0.2f);
    EXPECT_NEAR(mover()->GetCamPos().y, dotY + tuning.camera.dotCamStandardYDelta, 0.2f);
    EXPECT_NEAR(mover()->DistancePassed(), stoppedAt, 0.2f);
    // A second continue does not give health again.
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_EQ(Dot::Instance.get(), nullptr);
    // The video now finishes within ContinueButton, so CompleteNow is not needed this time.
    fake->immediate = true;
    driver()->ContinueButton();
    WaitForReload();
    ASSERT_NE(dot(), nullptr);
    EXPECT_EQ(session->usedContinues, 2);
    EXPECT_EQ(dot()->health, 1);
}

TEST_F(GameSceneTest, ExtraLinesAlternateDrawersAndTheSwitchIsSaved) {
    // One extra line in stock: the second drawer's line uses it up, and the switch then goes off
    // by itself.
    resources->extraLines = 1;
    Play(1);
    mover()->StopCameraMovement();
    dot()->Hide();
    LineSpriteDrawer* d1 = drawer(1);
    LineSpriteDrawer* d2 = drawer(2);
    auto* manager = host.scene().FindObjectOfType<SpriteDrawersManager>();
    EXPECT_TRUE(manager->extraLinesOn);  // fresh store: on
    Drag({-2, -4}, {0, -4});
    host.Step(2);
    EXPECT_TRUE(d1->lineIsDrawn);
    EXPECT_FALSE(d1->listenDrawInput);
    EXPECT_TRUE(d2->listenDrawInput);
    Drag({1, -3}, {3, -3});
    host.Step(2);
    EXPECT_TRUE(d2->lineIsDrawn);
    EXPECT_EQ(resources->extraLines, 0);
    EXPECT_FALSE(manager->extraLinesOn);
    // The fallback is 1, so reading 0 proves that the value was really written.
    EXPECT_EQ(host.settings().GetInt(SpriteDrawersManager::secondLineOnPPS, 1), 0);
    EXPECT_TRUE(d1->listenDrawInput);
    EXPECT_FALSE(d2->listenDrawInput);
    // Only the main drawer from now on; its next line removes the second one.
    Drag({-2, 0}, {0, 0});
    host.Step(2);
    EXPECT_FALSE(d2->lineIsDrawn);
    EXPECT_TRUE(d1->lineIsDrawn);
    EXPECT_TRUE(d1->listenDrawInput);
}

TEST_F(GameSceneTest, NoClimbWhilePausedInTheLevel) {
    Play(1);
    auto* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    host.Advance(0.5);
    ptm->TogglePause();
    const float d = mover()->DistancePassed();
    const Vec2 ball = BallPos();
    // Real time has to be advanced here, because the pause holds game time still; neither the view
    // nor the ball may move in those two seconds.
    host.AdvanceRealtime(2);
    EXPECT_FLOAT_EQ(mover()->DistancePassed(), d);
    EXPECT_EQ(BallPos(), ball);
    ptm->TogglePause();
    host.Advance(0.5);
    EXPECT_GT(mover()->DistancePassed(), d);
}

}  // namespace tv::test

namespace tv::test {

// After a continue near the start the ball and the view go on as a level starts, whatever
// the stored ball speed is: nothing read yet (0) or the settings' default, both below the
// level's own ball speed.
class ContinueSpeedTest : public GameSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(ContinueSpeedTest, NearTheStartBallAndViewMoveAtTheirNormalSpeeds) {
    RestoreOnExit keep(GlobalData::ballSpeed);
    // Set before Play so that the level starts with this stored speed already in place.
    GlobalData::ballSpeed = GetParam();
    Play(1);
    // Both speeds are taken before Aim changes the ball's, as the reference for the state after
    // the continue.
    const float ballSpeed = dot()->velocity;
    const float viewSpeed = mover()->MoveSpeed();
    // If the stored speed were not lower than the level's, a continue that wrongly used it could
    // go unnoticed.
    ASSERT_GT(ballSpeed, GlobalData::ballSpeed);
    ASSERT_GT(viewSpeed, 0);
    Aim(-90, 6);  // out of the bottom a few units up the field
    host.Advance(4);
    ASSERT_EQ(Dot::Instance.get(), nullptr);
    // Confirms that the death happened near the start, the situation this case is about.
    ASSERT_LT(session->camStoppedAt, 10);
    driver()->ContinueButton();  // the fake video finishes at once
    WaitForReload();
    ASSERT_NE(dot(), nullptr);
    ASSERT_EQ(session->usedContinues, 1);
    // Nothing is aimed by hand from here on.
    EXPECT_NEAR(dot()->velocity, ballSpeed, 0.02f);
    // The velocity field and the body's actual speed are separate values, so both are compared.
    EXPECT_NEAR(dot()->myRigidbody->velocity().Length(), ballSpeed, 0.02f);
    EXPECT_NEAR(mover()->MoveSpeed(), viewSpeed, 0.02f);
    const Vec2 ball = BallPos();
    const float view = mover()->GetCamPos().y;
    host.Advance(1);
    // Straight-line distance over one second; the margin of 0.8 allows for some loss, so a ball at
    // 4 must get more than 3.2 units away.
    EXPECT_GT((BallPos() - ball).Length(), 0.8f * ballSpeed);
    EXPECT_NEAR(mover()->GetCamPos().y - view, viewSpeed, 0.05f);
}

// Each value runs as its own case with a new fixture and host.
INSTANTIATE_TEST_SUITE_P(StoredBallSpeed, ContinueSpeedTest, ::testing::Values(0.0f, 2.0f));

TEST_F(GameSceneTest, SpeedAmplifierSwitchedOffAndOnStillStopsAtTheBallsDeath) {
    Play(1);
    auto* amp = host.scene().FindObjectOfType<SpeedAmplifier>();
    ASSERT_NE(amp, nullptr);
    // As the tutorial level does until it hands over to normal play.
    amp->gameObject()->SetActive(false);
    host.Step();
    amp->gameObject()->SetActive(true);
    host.Step();
    // Without this check the false expected after the death would prove nothing, since the
    // amplifier might not have resumed after being switched on again.
    ASSERT_TRUE(amp->checkDistanceWorking);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    EXPECT_FALSE(amp->checkDistanceWorking);
}

}  // namespace tv::test
