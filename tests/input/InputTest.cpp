/*
 * Checks how input events injected between frames turn into per-frame state. Events wait in a
 * queue and are latched by the next engine tick; a press and its release are spread over two
 * frames, so game code polling once per frame misses neither. The edge strings read D for pressed
 * this frame, H for held and U for released this frame. The tests also fix which pointer counts as
 * primary when mouse and several fingers compete.
 */
#include "InputFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;
using InputLatch = InputFixture;

TEST_F(InputLatch, PressAndReleaseBetweenTwoFramesAreBothSeenInOrder) {
    struct Case {
        const char* name;
        bool touch;
    };
    // Both cases run on the same Input, so the first must end with no edges and no listed touches
    // or it would spoil the second.
    for (Case c : {Case{"mouse", false}, Case{"touch", true}}) {
        SCOPED_TRACE(c.name);
        if (c.touch) {
            input.InjectTouch(3, TouchPhase::Began, {10, 20});
            input.InjectTouch(3, TouchPhase::Ended, {12, 22});
        } else {
            input.InjectPointerDown({10, 20});
            input.InjectPointerUp({12, 22});
        }
        Step();
        EXPECT_EQ(Edges(), "DH");
        // The position belongs to the event latched in this frame: the press point now, the
        // release point only on the next frame.
        EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
        EXPECT_EQ(input.pointerIsTouch(), c.touch);
        Step();
        EXPECT_EQ(Edges(), "U");
        EXPECT_EQ(input.pointerPosition(), Vec2(12, 22));
        EXPECT_EQ(Run(2), (Strings{"", ""}));
        EXPECT_EQ(input.touchCount(), 0);
    }
}

TEST_F(InputLatch, TwoQuickTapsInOneGapMakeTwoSeparatePresses) {
    input.InjectPointerDown({1, 1});
    input.InjectPointerUp({1, 1});
    input.InjectPointerDown({5, 5});
    input.InjectPointerUp({5, 5});
    // Four events from one gap take four frames, and the fifth shows that nothing is left over.
    EXPECT_EQ(Run(5), (Strings{"DH", "U", "DH", "U", ""}));
    EXPECT_EQ(input.queuedEventCount(), 0u);
}

TEST_F(InputLatch, KeysLatchLikeThePointer) {
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    Step();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

// Mouse and finger go down in the same gap; the finger becomes the pointer although the mouse
// event came first.
TEST_F(InputLatch, TouchBeatsMouseAndKeepsThePressUntilItLifts) {
    input.InjectPointerDown({100, 100});
    input.InjectTouch(0, TouchPhase::Began, {30, 40});
    Step();
    EXPECT_EQ(Edges(), "DH");
    EXPECT_TRUE(input.pointerIsTouch());
    EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));

    // The mouse going up and moving does not touch the finger's press.
    input.InjectPointerUp({100, 100});
    input.InjectTouch(0, TouchPhase::Moved, {35, 45});
    Step();
    EXPECT_EQ(Edges(), "H");
    EXPECT_EQ(input.pointerPosition(), Vec2(35, 45));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: (35, 45) minus (30, 40).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 5));

    input.InjectTouch(0, TouchPhase::Ended, {36, 46});
    Step();
    EXPECT_EQ(Edges(), "U");
    // A lifted finger stays listed for one frame with phase Ended, so its end can be read, and is
    // gone on the next.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Edges(), "");
    EXPECT_EQ(input.touchCount(), 0);
}

// A new finger takes over only after the old one's release has been reported, so a frame never
// mixes the U of one finger with the D of another. Finger 1, which landed while finger 0 was
// primary, is passed over.
TEST_F(InputLatch, AFingerLandingAsThePrimaryLiftsBecomesPrimaryNextFrame) {
    input.InjectTouch(0, TouchPhase::Began, {0, 0});
    Step();
    input.InjectTouch(1, TouchPhase::Began, {50, 50});  // already down before the lift: never primary
    Step();
    input.InjectTouch(0, TouchPhase::Ended, {0, 0});
    input.InjectTouch(2, TouchPhase::Began, {70, 80});
    Step();
    EXPECT_EQ(Edges(), "U");
    Step();
    EXPECT_EQ(Edges(), "DH");
    EXPECT_EQ(input.pointerPosition(), Vec2(70, 80));
    EXPECT_EQ(input.touchCount(), 2);
    // GetTouch takes a position in the list, not a finger id: with finger 0 removed, finger 1 has
    // moved up to index 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

// ReleaseAll must produce ordinary release edges, so that code waiting for an up sees one, and
// exactly one.
TEST_F(InputLatch, ReleaseAllLetsGoOfEverythingOnce) {
    input.InjectPointerDown({1, 2});
    input.InjectKey(KeyCode::Space, true);
    Step();
    input.ReleaseAll();
    Step();
    EXPECT_EQ(Edges(), "U");
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    input.InjectPointerUp({1, 2});  // the real release arriving late changes nothing
    EXPECT_EQ(Run(2), (Strings{"", ""}));
}

// Scrolls within one gap add up, 1 + 2 = 3, and the sum is cleared on the next frame.
TEST_F(InputLatch, WheelDeltaLastsOneFrame) {
    input.InjectScroll({0, 1});
    input.InjectScroll({0, 2});
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 3));
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
}

}  // namespace
}  // namespace tv::test
