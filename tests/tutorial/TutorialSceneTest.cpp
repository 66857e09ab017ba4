/*
 * Plays the Tutorial scene through a test host and checks its script from the outside. Open loads
 * the scene and keeps a pointer to its Tutorial object, and the other helpers read that pointer,
 * so a test calls Open first. Control then alternates between stepping the host until the script
 * waits for the next button and tapping that button. The cases cover who may cancel, the walk
 * through to the level with its step counter, and a bounce that comes earlier than the script's
 * own box. Progress is read from the script's public step counters, not from the screen.
 */
#include <cstdio>
#include <cstdlib>

#include "drawing/ColliderMaker.h"
#include "drawing/SpriteLineDrawer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTestUtil.h"
#include "session/Dot.h"
#include "session/GlobalData.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialFixture.h"

namespace tv::test {

namespace {

class TutorialSceneTest : public TutorialTest {
protected:
    // A window only when the pictures of the steps are asked for (TOVANEL_TEST_SHOTS).
    static void SetUpTestSuite() {
        // The options are a static shared with the base fixture, and each test's host is built
        // from them as a member. They therefore have to be set here, before the first test object
        // exists; in SetUp it would be too late.
        hostOptions = {};
        hostOptions.window = std::getenv("TOVANEL_TEST_SHOTS") != nullptr;
    }
    // Puts the defaults back, so that a later suite using the same static does not inherit the
    // window.
    static void TearDownTestSuite() { hostOptions = {}; }

    // A failed ASSERT in here returns from Open only, not from the test that called it. The
    // previous scene is set before the load; the cancel test later expects to land in that same
    // "Home".
    void Open() {
        GlobalData::prevSceneName = "Home";
        ASSERT_TRUE(host.Load("Tutorial"));
        host.Step();
        tutorial = host.scene().FindObjectOfType<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
    }
    /// Steps until the script waits for the next button (or is in `bigStep`'s `small` step).
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        // The limit is in game time, not real time. Leaving the Tutorial scene ends the wait as
        // well, so a script that hands over early does not use up the whole limit.
        const double end = host.engine().time().time + seconds;
        while (!done() && host.engine().time().time < end && active() == "Tutorial") host.Step();
        return done();
    }
    // Moves the script on by one button press. The wait comes first because a tap made before the
    // script is waiting would not stand for the step the caller is counting.
    void PressNext() {
        ASSERT_TRUE(StepUntil([&] { return tutorial->waitingForNext(); }));
        Tap(Find("NextButton"));
    }
    // atoi stops at the first character that is not a digit, so "3 of 7" gives 3. A text that does
    // not begin with a number gives 0.
    int CounterNumber() {
        const std::string s = tutorial->stepDisplayerTxt->text();
        return std::atoi(s.c_str());
    }
    ColliderMaker* walls() { return tutorial->boxDrawer->myColliderMaker.get(); }

    // Not owned: the scene holds the object, so the pointer is good only while the scene loaded by
    // Open lives.
    Tutorial* tutorial = nullptr;
};

}  // namespace

// One row of the cancel test: the stored "passed once" value and whether the button should then be
// visible.
struct CancelCase {
    int passedOnce;
    bool shown;
};
class TutorialCancel : public TutorialSceneTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(TutorialCancel, OnlyAPlayerWhoPassedItOnceMayCancel) {
    const CancelCase c = GetParam();
    // Stored before Open, so the scene finds the value already there when it loads.
    store().SetInt(GlobalData::tutorialPassedOncePPS, c.passedOnce);
    Open();
    GameObject* cancel = Find("CancelButton");
    ASSERT_NE(cancel, nullptr);
    // Find also returns inactive objects, so the button exists in both cases and only its active
    // state tells them apart.
    EXPECT_EQ(cancel->activeInHierarchy(), c.shown);
    if (!c.shown) {
        // Nor does Esc leave for a first-time player.
        Input& in = *host.engine().Get<Input>();
        // The key is down for one step and up again in the next; three more steps give a scene
        // change time to show.
        in.InjectKey(KeyCode::Escape, true);
        host.Step();
        in.InjectKey(KeyCode::Escape, false);
        host.Step(3);
        EXPECT_EQ(active(), "Tutorial");
        return;
    }
    Tap(cancel);
    ASSERT_TRUE(StepUntilScene("Home"));
    EXPECT_TRUE(GlobalData::tutorialPassed);
}

INSTANTIATE_TEST_SUITE_P(FirstOrAgain, TutorialCancel,
                         ::testing::Values(CancelCase{0, false}, CancelCase{1, true}));

TEST_F(TutorialSceneTest, EveryStepToTheLevelWithTheCounterNeverPastItsTotal) {
    Open();
    // The highest counter value seen. Without it the upper bound below would also pass for a
    // counter that never moved.
    int most = 0;
    auto conn = host.engine().scenes().sceneLoaded.Subscribe([](const std::string&) {});
    for (int presses = 0; presses < 12 && active() == "Tutorial"; ++presses) {
        const double end = host.engine().time().time + 20;
        // The scene name is tested first, so the short circuit keeps the script from being read
        // once the tutorial has handed over.
        while (active() == "Tutorial" && !tutorial->waitingForNext() && host.engine().time().time < end) {
            host.Step();
            // Asked again because the step just made may itself have changed the scene.
            if (active() == "Tutorial") {
                most = std::max(most, CounterNumber());
                EXPECT_LE(CounterNumber(), tutorial->totalStepsNumber);
            }
        }
        if (active() != "Tutorial") break;
        // The pictures are numbered by presses made so far, so the first is tutorial_scene_0.png.
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS"); dir && hostOptions.window)
            ImageCodec::Save(host.Capture(),
                             std::string(dir) + "/tutorial_scene_" + std::to_string(presses) + ".png");
        ASSERT_TRUE(tutorial->waitingForNext()) << "stuck in big step " << tutorial->currentBigStepInd;
        ASSERT_FALSE(Dot::Instance->dead) << "the ball was lost in big step " << tutorial->currentBigStepInd;
        Tap(Find("NextButton"));
    }
    // The loop may end with the level already active; this then returns after one more step.
    ASSERT_TRUE(StepUntilScene("DotGameScene"));
    EXPECT_EQ(most, 7);
    EXPECT_EQ(store().GetInt(GlobalData::tutorialPassedOncePPS), 1);
    EXPECT_TRUE(GlobalData::tutorialPassed);
}

TEST_F(TutorialSceneTest, TheCounterTextIsCappedAtTheTotal) {
    Open();
    // One past the total: step 8 of 7 must still read "7 of 7".
    tutorial->currentBigStepInd = tutorial->totalStepsNumber + 1;
    EXPECT_EQ(tutorial->CounterText(), "7 of 7");
    tutorial->currentBigStepInd = 3;
    EXPECT_EQ(tutorial->CounterText(), "3 of 7");
}

TEST_F(TutorialSceneTest, InBigStepSixTheFirstBounceMovesTheScriptOnEvenBeforeTheBoxIsDrawn) {
    Open();
    for (int i = 0; i < 6; ++i) PressNext();  // through big steps 0 to 5
    ASSERT_TRUE(
        StepUntil([&] { return tutorial->currentBigStepInd == 6 && tutorial->reflectionsForMiniStep == 1; }));
    // A wall just ahead of the ball: it bounces before the hand has finished box 6.
    Dot* dot = Dot::Instance.get();
    // The wall's centre lies 1.6 units from the ball along (-0.5, 0.87), which is nearly a unit
    // vector. Turned by 30 degrees, the wall's long side runs along (0.87, 0.5), at right angles
    // to that direction, so a ball coming that way meets it squarely.
    const Vec2 at = dot->transform()->position().xy() + Vec2{-0.5f, 0.87f} * 1.6f;
    host.scene().BeginBuild();
    GameObject* wall = host.scene().CreateGameObject("wall");
    wall->transform()->SetPosition({at.x, at.y, 0});
    wall->transform()->SetRotation(30);
    wall->AddComponent<BoxCollider2D>()->SetSize({3, 0.2f});
    host.scene().EndBuild();
    const int drawStep = 5;  // of big step 6: panel, ball, bounces count, speed, camera, then box 6
    // Stops at whichever comes first, the script moving past the drawing step or the box being
    // finished; the next check tells which it was.
    ASSERT_TRUE(StepUntil(
        [&] { return tutorial->smallTutorialStep > drawStep || tutorial->boxesDrawnInBigStep > 0; }, 5));
    EXPECT_EQ(tutorial->boxesDrawnInBigStep, 0);  // the bounce came first...
    const int waiting = tutorial->smallTutorialStep;
    EXPECT_EQ(waiting, drawStep + 2);  // ...and the script went on past the box to its wait for a bounce
    EXPECT_EQ(tutorial->reflectionsForMiniStep, 1);
    // The hand still finishes its box, and that moves nothing more.
    ASSERT_TRUE(StepUntil([&] { return tutorial->boxesDrawnInBigStep > 0; }, 5));
    // A few extra steps, so that a late advance caused by the finished box would be seen.
    host.Step(5);
    EXPECT_EQ(tutorial->smallTutorialStep, waiting);
    EXPECT_EQ(tutorial->currentBigStepInd, 6);
}

}  // namespace tv::test
