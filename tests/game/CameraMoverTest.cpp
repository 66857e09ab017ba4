/*
 * Checks how CameraMover widens the view on narrow screens, climbs at a share of the ball's speed,
 * and turns distance into the text and the target report. A small scene with just a text, UI,
 * ball, driver and camera rig stands in for a full level. The rig starts with speed 0, so
 * distances come from PutAt, and cases that need motion set a speed themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "hud/HudText.h"
#include "hud/UIManager.h"
#include "playfield/CameraMover.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"

namespace tv::test {

TEST(CameraMoverFitTest, NarrowScreensSeeTheWidthOfNineBySixteen) {
    // The factor is the screen's height to width ratio divided by 16:9, but not less than 1. For
    // 900x2000 that is 2000 * 9 / (900 * 16) = 1.25, while the wider 1536x2048 stays at 1. A width
    // of 0 also gives 1.
    struct Case {
        int w, h;
        float factor;
    } cases[] = {{900, 1600, 1.0f}, {900, 2000, 1.25f}, {1536, 2048, 1.0f}, {1080, 1920, 1.0f}, {0, 100, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(CameraMover::FitFactor(c.w, c.h), c.factor, 1e-5f) << c.w << "x" << c.h;
}

class CameraMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = host.scene();
        s.BeginBuild();
        text = s.CreateGameObject("distance text")->AddComponent<HudText>();
        ui = s.CreateGameObject("ui")->AddComponent<UIManager>();
        ui->distanceTxt = text;
        dot = s.CreateGameObject("dot")->AddComponent<Dot>();
        dot->velocity = 2;
        driver = s.CreateGameObject("driver")->AddComponent<GameSceneManager>();
        // The mover sits on the parent and the camera on its child, so moving the rig carries the
        // camera along.
        GameObject* rig = s.CreateGameObject("camera rig");
        mover = rig->AddComponent<CameraMover>();
        mover->uiManager = ui;
        mover->gameSceneManager = driver;
        mover->moveSpeed = 0;
        GameObject* camObj = s.CreateGameObject("camera", rig->transform());
        camObj->SetTag("MainCamera");
        camObj->AddComponent<Camera>()->SetOrthographicSize(8);
        s.EndBuild();
        // This first frame already writes the distance text once, so cases start from whole unit
        // 0.
        host.Step();
    }
    // The distance is the rig's height above 0. The frame that follows lets the mover notice the
    // new value.
    void PutAt(float distance) {
        mover->transform()->SetPosition({0, distance, 0});
        host.Step();
    }
    TestHost host;
    HudText* text = nullptr;
    UIManager* ui = nullptr;
    Dot* dot = nullptr;
    GameSceneManager* driver = nullptr;
    CameraMover* mover = nullptr;
};

TEST_F(CameraMoverTest, ClimbsAtFortyPercentOfTheBallAndNotWhilePaused) {
    mover->SetSpeedInPerc100(40);
    // Forty percent of the ball's speed of 2 is 0.8, which gives 1.6 units in the two seconds
    // below.
    EXPECT_FLOAT_EQ(mover->MoveSpeed(), 0.8f);
    EXPECT_NEAR(mover->GetSpeedInPerc100(), 40, 1e-4);
    host.Advance(2.0);
    EXPECT_NEAR(mover->DistancePassed(), 1.6f, 0.02f);
    host.engine().time().timeScale = 0;
    const float before = mover->DistancePassed();
    host.AdvanceRealtime(3);
    EXPECT_FLOAT_EQ(mover->DistancePassed(), before);
    EXPECT_FLOAT_EQ(mover->GetCamPos().y, before);
}

TEST_F(CameraMoverTest, WithoutTargetTheTextIsEmptyAtEveryWholeUnit) {
    // The first frame (distance 0 against the initial -1) already wrote.
    EXPECT_EQ(mover->intDistPassed, 0);
    EXPECT_EQ(text->text(), "");
    text->SetText("stale");
    PutAt(0.9f);
    EXPECT_EQ(text->text(), "stale");  // same whole unit: no write
    PutAt(1.0f);
    EXPECT_EQ(text->text(), "");
}

TEST_F(CameraMoverTest, WholeTargetShowsDoneAndReportsOnTheSameFrame) {
    mover->SetDistanceAim(100);
    mover->checkForAimEnabled = true;
    PutAt(99.9f);
    // The text subtracts whole units: 99.9 counts as 99, so 1 is left of 100.
    EXPECT_EQ(text->text(), "1 m.");
    EXPECT_FALSE(driver->gameTargetReached);
    PutAt(100.0f);
    EXPECT_EQ(text->text(), "done!");
    EXPECT_TRUE(driver->gameTargetReached);
    // The report switches the check off, which also stops the text from being written at later
    // distances.
    EXPECT_FALSE(mover->checkForAimEnabled);
    text->SetText("untouched");
    PutAt(140.0f);
    EXPECT_EQ(text->text(), "untouched");  // frozen after the report
}

TEST_F(CameraMoverTest, FractionalTargetReportsOnlyAtItsValue) {
    mover->SetDistanceAim(100.5f);
    mover->checkForAimEnabled = true;
    PutAt(100.0f);
    // Half a unit is left, which already reads as done in whole units. The report uses the exact
    // distance, so 100.4 is not enough and 100.5 is.
    EXPECT_EQ(text->text(), "done!");
    EXPECT_FALSE(driver->gameTargetReached);
    PutAt(100.4f);
    EXPECT_FALSE(driver->gameTargetReached);
    PutAt(100.5f);
    EXPECT_TRUE(driver->gameTargetReached);
}

TEST_F(CameraMoverTest, ContinuePlacesTheCameraAndCountsOnFromTheStopDistance) {
    mover->SetDistanceAim(100);
    mover->dotCamStandardYDelta = 3;
    dot->transform()->SetPosition({0, 20, 0});
    // The camera goes to the ball's height plus the standard offset, 20 + 3 = 23. The distance
    // first reads as the whole 57, leaving 43 of 100, but the fraction is kept: the next frame
    // counts on from 57.8.
    mover->PutCamOnPositionY(20, 57.8f);
    EXPECT_FLOAT_EQ(mover->DistancePassed(), 57);
    EXPECT_EQ(text->text(), "43 m.");
    EXPECT_FLOAT_EQ(mover->GetCamPos().y, 23);
    mover->moveSpeed = 1;
    host.Step();
    EXPECT_NEAR(mover->DistancePassed(), 57.8f + 1.0f / 60, 1e-3);
}

TEST_F(CameraMoverTest, StopsForGoodWhenTheBallDies) {
    mover->moveSpeed = 1;
    host.Advance(0.5);
    // The event is raised by hand, so just the camera's reaction to it is tested.
    dot->OnDotDied.Emit();
    const float y = mover->GetCamPos().y;
    host.Advance(1);
    EXPECT_FLOAT_EQ(mover->GetCamPos().y, y);
    EXPECT_FALSE(mover->cameraIsMoving);
}

}  // namespace tv::test
