/*
 * Checks that scripted gestures reach Input on predictable frames, so other tests can count on
 * them. Each engine tick plays one frame of the script before Input latches, and queued gestures
 * follow each other without overlapping.
 */
#include "InputFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;
using Scripts = InputFixture;

// Four moves take six frames: the press, moves of (10, 20) each, and a release at the last point.
TEST_F(Scripts, DragPressesMovesAndReleasesOnTheRightFrames) {
    script.Drag({0, 0}, {40, 80}, 4);
    std::vector<Vec2> positions;
    Strings edges;
    while (!script.done()) {
        Step();
        edges.push_back(Edges());
        positions.push_back(input.pointerPosition());
    }
    EXPECT_EQ(edges, (Strings{"DH", "H", "H", "H", "H", "U"}));
    std::vector<Vec2> expected{{0, 0}, {10, 20}, {20, 40}, {30, 60}, {40, 80}, {40, 80}};
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(Run(1), (Strings{""}));
}

TEST_F(Scripts, TouchDragAndTapQueueOneAfterAnother) {
    // The drag fills three frames, the wait one and the tap two. The tap names no source and comes
    // as a mouse press, hence the false pointerIsTouch below.
    script.Drag({0, 0}, {10, 0}, 1, PointerScript::Source::Touch, 5).Wait(1).Tap({3, 3});
    EXPECT_EQ(Run(6), (Strings{"DH", "H", "U", "", "DH", "U"}));
    EXPECT_FALSE(input.pointerIsTouch());
    EXPECT_TRUE(script.done());
}

TEST_F(Scripts, PinchScaleIsTheRatioOfSpreads) {
    // 100 -> 200 px over 4 frames: spreads 100, 125, 150, 175, 200.
    script.Pinch({500, 500}, 100, 200, 4);
    Step();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_FLOAT_EQ(input.pinchScale(), 1.0f);  // nothing to compare with on the landing frame
    std::vector<float> spreads{100, 125, 150, 175, 200};
    float total = 1;
    for (size_t i = 1; i < spreads.size(); ++i) {
        Step();
        // The scale compares with the previous frame, not with the start: 125/100, 150/125 and so
        // on. Multiplied together the steps give the whole pinch, 200/100 = 2.
        EXPECT_FLOAT_EQ(input.pinchScale(), spreads[i] / spreads[i - 1]) << "frame " << i;
        total *= input.pinchScale();
    }
    EXPECT_NEAR(total, 2.0f, 1e-5f);
    Step();  // fingers lift: still two listed, no movement
    EXPECT_FLOAT_EQ(input.pinchScale(), 1.0f);
    Step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FLOAT_EQ(input.pinchScale(), 1.0f);
}

TEST_F(Scripts, OneFingerIsNoPinch) {
    script.Drag({0, 0}, {100, 0}, 3, PointerScript::Source::Touch);
    // Five frames cover the press, three moves and the release.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FLOAT_EQ(input.pinchScale(), 1.0f);
    }
}

}  // namespace
}  // namespace tv::test
