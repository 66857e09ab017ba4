/*
 * Plays a level and draws boxes and bars in it with injected drags, checking when their walls
 * appear, harden and go away, and which drags are refused. Cases call Start first, because the
 * control type has to be set before the level begins, and most then Park the ball where it will or
 * will not meet the walls. After that they read flags and counters from the drawer and its
 * ColliderMaker: soft colliders let the ball pass, hard ones hold it, and a ghost request marks a
 * shape being faded out.
 */
#include <gtest/gtest.h>

#include "drawing/BoxDrawersManager.h"
#include "drawing/BoxRestrictedDrawer.h"
#include "drawing/ColliderMaker.h"
#include "drawing/InGameControlsSetter.h"
#include "drawing/SpriteLineDrawer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSceneFixture.h"
#include "session/GlobalData.h"

namespace tv::test {

namespace {

/// A level with the box (or bar) control chosen before it starts, the camera held and
/// the ball parked where a case puts it.
class BoxDrawerTest : public GameSceneTest {
protected:
    // The control type is written before Play so that the level starts with it. The camera is held
    // so that world points keep their place on the screen between drags, and the ball stays at
    // rest until a case moves it.
    void Start(ControlType type) {
        GlobalData::controlType = type;
        Play(1);
        mover()->StopCameraMovement();
        Aim(0, 0);
    }
    SpriteLineDrawer* box() { return Find<SpriteLineDrawer>("BoxDrawer"); }
    BoxRestrictedDrawer* bar() { return Find<BoxRestrictedDrawer>("BarDrawer"); }
    ColliderMaker* walls(SpriteLineDrawer* d) { return d->myColliderMaker.get(); }
    template <class T>
    T* Find(const char* name) {
        // The search includes inactive objects, since cases also inspect the drawer that the
        // control type has switched off. A matching name on an object of another type gives null
        // through the cast.
        for (SpriteLineDrawer* d : host.scene().FindObjectsOfType<SpriteLineDrawer>(true))
            if (d->gameObject()->name() == name) return dynamic_cast<T*>(d);
        return nullptr;
    }
    /// Puts the ball at p, moving slowly along `angle` degrees (a ball at rest sleeps and
    /// meets no new trigger).
    void Park(Vec2 p, float angle = 0, float speed = 0.3f) {
        dot()->transform()->SetPosition({p.x, p.y, 0});
        Aim(angle, speed);
        host.Step();
    }
};

}  // namespace

// Which drawer the control type switches on, and that the level's start keeps it so.
struct ControlCase {
    ControlType type;
    // Drawers 1 and 2 share freeLine: they are expected to be on or off together.
    bool freeLine, box, bar;
};
class ControlTypeSelection : public BoxDrawerTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlTypeSelection, OnlyTheChosenDrawerIsOnAndListens) {
    const ControlCase c = GetParam();
    Start(c.type);
    EXPECT_EQ(drawer(1)->gameObject()->activeSelf(), c.freeLine);
    EXPECT_EQ(drawer(2)->gameObject()->activeSelf(), c.freeLine);
    EXPECT_EQ(box()->gameObject()->activeSelf(), c.box);
    EXPECT_EQ(bar()->gameObject()->activeSelf(), c.bar);
    EXPECT_TRUE(box()->listenDrawInput);  // the objectives panel closed: the drawers started
    EXPECT_TRUE(bar()->listenDrawInput);
    // One drag makes exactly one thing.
    Drag({-2, 2}, {1, 5});
    EXPECT_EQ(drawer(1)->lineIsDrawn, c.freeLine);
    // Soft or hard walls both count here; what matters is that a box exists at all.
    EXPECT_EQ(walls(box())->softCollidersOn || walls(box())->hardCollidersOn, c.box);
    // Two results show that the bar drawer took the drag: a ghost for a refused shape, or soft
    // walls for an accepted one. The sum is formed before the comparison with zero.
    EXPECT_EQ(bar()->ghostsRequested() + (walls(bar())->softCollidersOn ? 1 : 0) > 0, c.bar);
}

INSTANTIATE_TEST_SUITE_P(Types, ControlTypeSelection,
                         ::testing::Values(ControlCase{ControlType::LineFree, true, false, false},
                                           ControlCase{ControlType::Rect, false, true, false},
                                           ControlCase{ControlType::LineRest, false, false, true}));

TEST_F(BoxDrawerTest, ChangingTheControlTypeInPauseSwapsTheDrawerAndClearsTheOldBox) {
    Start(ControlType::Rect);
    Drag({-2, 2}, {1, 5});
    ASSERT_TRUE(walls(box())->softCollidersOn);
    auto* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ptm->TogglePause();
    GlobalData::controlType = ControlType::LineFree;
    ptm->TogglePause();
    EXPECT_FALSE(box()->gameObject()->activeSelf());
    // The walls must go along with the drawer, or the ball could still meet a box whose drawer is
    // off.
    EXPECT_FALSE(walls(box())->softCollidersOn || walls(box())->hardCollidersOn);
    EXPECT_TRUE(drawer(1)->gameObject()->activeSelf());
}

TEST_F(BoxDrawerTest, BoxAroundTheBallTurnsSolidAsSoonAsTheBallIsInside) {
    Start(ControlType::Rect);
    Park({0, 0});
    Drag({-2, -2}, {2, 2});
    ColliderMaker* m = walls(box());
    // The ball starts at the centre of this 4 by 4 box, so no wall has to be crossed before the
    // walls turn hard.
    host.Step(2);
    EXPECT_TRUE(m->hardCollidersOn);
    // In the hard state the edge colliders stop being triggers, so they block the ball, and
    // boxCollider is switched off.
    EXPECT_FALSE(m->topCollider->isTrigger());
    EXPECT_FALSE(m->boxCollider->enabled());
    // Caught: the ball bounces inside for good.
    Aim(30, 4);
    // At speed 4 the ball covers 12 units in three seconds, so it can't still be in a box 4 units
    // wide without bouncing.
    host.Advance(3);
    const Vec2 p = BallPos();
    EXPECT_GT(p.x, -2);
    EXPECT_LT(p.x, 2);
    EXPECT_GT(p.y, -2);
    EXPECT_LT(p.y, 2);
}

TEST_F(BoxDrawerTest, BoxBesideTheBallTurnsSolidOnlyOnceTheBallHasCrossedAWall) {
    Start(ControlType::Rect);
    Park({-3, 0});
    Drag({-1, -2}, {3, 2});
    ColliderMaker* m = walls(box());
    // At Park's speed of 0.3 the ball gets only from x = -3 to about -2.85, well short of the left
    // wall at -1.
    host.Advance(0.5);
    EXPECT_TRUE(m->softCollidersOn);  // the ball has not come near it
    EXPECT_FALSE(m->hardCollidersOn);
    Aim(0, 3);  // straight into the left wall
    // The wait is capped at 120 frames, so a box that stays soft fails the next check instead of
    // hanging the test. The ball needs about 0.6 seconds for the remaining 1.85 units at speed 3.
    for (int i = 0; i < 120 && !m->hardCollidersOn; ++i) host.Step();
    EXPECT_TRUE(m->hardCollidersOn);
    EXPECT_GT(BallPos().x, -1);  // through the wall, and now caught
    host.Advance(2);
    EXPECT_GT(BallPos().x, -1);
    EXPECT_LT(BallPos().x, 3);
}

TEST_F(BoxDrawerTest, ASecondBoxTakesTheFirstBoxsWallsAtOnceAndFadesIt) {
    Start(ControlType::Rect);
    // The ball is kept below both boxes, so nothing turns hard and the soft flag alone tells
    // whether a box is up.
    Park({-3, -5});
    Drag({-1, 0}, {2, 3});
    ColliderMaker* m = walls(box());
    ASSERT_TRUE(m->softCollidersOn);
    // Later checks compare with these counts, so they measure just what the second drag adds.
    const int ghosts = box()->ghostsRequested();
    const int busy = SquareGhostManager::Instance->BusyCount();
    // The new drag's first move past 0.1: the old walls go before the finger is lifted.
    Camera* cam = camera();
    // The drag is injected piece by piece because the checks below look at the state between the
    // move and the release.
    input().InjectPointerDown(cam->WorldToScreenPoint(Vec2{-2, 4}));
    host.Step();
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{1, 7}));
    host.Step();
    EXPECT_FALSE(m->softCollidersOn);
    EXPECT_FALSE(m->topCollider->gameObject()->activeSelf());
    EXPECT_EQ(box()->ghostsRequested(), ghosts + 1);
    EXPECT_EQ(SquareGhostManager::Instance->BusyCount(), busy + 1);
    EXPECT_FLOAT_EQ(box()->lastGhostInfo().topLeftPos.y, 3);  // the old box's top edge
    input().InjectPointerUp(cam->WorldToScreenPoint(Vec2{1, 7}));
    host.Step();
    // The same ColliderMaker serves both boxes, so the top edge is checked as well: 7 belongs to
    // the new box, 3 to the old one.
    EXPECT_TRUE(m->softCollidersOn);  // the new one's
    EXPECT_NEAR(m->boxMax.y, 7, 0.02f);
}

// A horizontal drag of dragLength world units, and whether it should count as a tap. The drag of
// 0.2 is past the limit of 0.1, so it must leave no tap marker.
struct TapCase {
    float dragLength;
    bool tap;
};
class BoxTap : public BoxDrawerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoxTap, UpToATenthIsATapThatOnlyMarksThePoint) {
    const TapCase c = GetParam();
    Start(ControlType::Rect);
    Park({-3, -5});
    Drag({0, 2}, {c.dragLength, 2});
    EXPECT_EQ(box()->tapMarkersShown(), c.tap ? 1 : 0);
    if (c.tap) {
        EXPECT_EQ(box()->ghostsRequested(), 0);
        EXPECT_FALSE(walls(box())->softCollidersOn);
        // The marker sits where the finger was released and has no size: a drag of 0.08 gives x =
        // 0.08 and width 0. It fills lastGhostInfo without adding to ghostsRequested.
        EXPECT_NEAR(box()->lastGhostInfo().topRightPos.x, c.dragLength, 0.02f);
        EXPECT_FLOAT_EQ(box()->lastGhostInfo().topLeftSize.x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BoxTap,
                         ::testing::Values(TapCase{0, true}, TapCase{0.08f, true}, TapCase{0.2f, false}));

TEST_F(BoxDrawerTest, ABoxTooSmallEitherWayIsRejectedWithTheHint) {
    Start(ControlType::Rect);
    Park({-3, -5});
    // The smallest allowed side, in world units. It grows with the ball, because dotLocalScaleX is
    // the ball's diameter, as the next check confirms.
    const float min = box()->minSizeInBallScales * box()->dotLocalScaleX;
    ASSERT_NEAR(box()->dotLocalScaleX, 2 * dot()->myCollider->radius(), 1e-5);
    Drag({0, 0}, {min * 2, min * 0.8f});  // wide enough, too flat
    EXPECT_FALSE(walls(box())->softCollidersOn);
    EXPECT_EQ(box()->hintsShown(), 1);
    // A refused box is still faded out as a ghost, although it got no walls.
    EXPECT_EQ(box()->ghostsRequested(), 1);
    bool hint = false;
    // Objects already marked for destruction may still be in the scene's list, so they don't count
    // as a visible hint.
    for (const auto& go : host.scene().objects())
        hint |= go->name() == "tooThinHint" && !go->IsDestroyRequested();
    EXPECT_TRUE(hint);
    // Both sides are now ten percent over the minimum, so the earlier refusal came from the height
    // alone.
    Drag({0, 0}, {min * 1.1f, min * 1.1f});
    EXPECT_TRUE(walls(box())->softCollidersOn);
}

TEST_F(BoxDrawerTest, APressOnThePauseButtonDrawsNoBox) {
    Start(ControlType::Rect);
    // The replaced callback makes the press look as if it landed on the pause button. The whole
    // drag is then dropped, and it doesn't even leave a tap marker.
    box()->pressOnPauseButton = [] { return true; };
    Drag({0, 0}, {3, 3});
    EXPECT_FALSE(walls(box())->softCollidersOn);
    EXPECT_EQ(box()->tapMarkersShown(), 0);
}

TEST_F(BoxDrawerTest, ASidewaysDragDrawsAHorizontalBarWhateverTheFingerDoesNext) {
    Start(ControlType::LineRest);
    Park({-3, -5});
    BoxRestrictedDrawer* b = bar();
    // barSpan fixes the bar's thickness; the finger sets just its length and the side of the press
    // on which it lies.
    b->barSpan = 1;
    b->dotLocalScaleX = 0.1f;  // a small ball: a one-unit bar is large enough
    Camera* cam = camera();
    input().InjectPointerDown(cam->WorldToScreenPoint(Vec2{-1, 2}));
    host.Step();
    // This first move, 1 across and 0.05 up, settles the axis. The later move of 2 across and 2.95
    // up can then lengthen the bar but not turn it.
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{0, 2.05f}));  // mostly sideways
    host.Step();
    input().InjectPointerMove(cam->WorldToScreenPoint(Vec2{2, 5}));  // then up a long way
    host.Step();
    input().InjectPointerUp(cam->WorldToScreenPoint(Vec2{2, 5}));
    host.Step();
    ColliderMaker* m = walls(b);
    ASSERT_TRUE(m->softCollidersOn);
    // The press at y = 2 is the lower edge, and adding the span of 1 gives 3, although the finger
    // ended at 5.
    EXPECT_NEAR(m->boxMin.y, 2, 1e-4);  // the finger went up: the bar lies above the press
    EXPECT_NEAR(m->boxMax.y, 3, 1e-4);
    EXPECT_NEAR(m->boxMin.x, -1, 0.02f);
    EXPECT_NEAR(m->boxMax.x, 2, 0.02f);
    EXPECT_FALSE(b->clampY);  // cleared at the release
}

// A ball size and whether a bar one unit thick is accepted for it. Five times 0.19 is 0.95, below
// the thickness of 1, so the bar stands; five times 0.21 is 1.05, so it is refused.
struct BarSizeCase {
    float ballSize;
    bool accepted;
};
class BarSizeRule : public BoxDrawerTest, public ::testing::WithParamInterface<BarSizeCase> {};

TEST_P(BarSizeRule, TheOneUnitSideMustExceedFiveBallSizes) {
    const BarSizeCase c = GetParam();
    Start(ControlType::LineRest);
    Park({-3, -5});
    bar()->barSpan = 1;
    bar()->dotLocalScaleX = c.ballSize;
    // The length of 4 exceeds five ball sizes even for the largest ball here (2.5), so the
    // thickness alone decides.
    Drag({2, -1}, {2.1f, 3});  // a vertical bar four units long
    EXPECT_EQ(walls(bar())->softCollidersOn, c.accepted);
    EXPECT_EQ(bar()->hintsShown(), c.accepted ? 0 : 1);
    if (c.accepted) EXPECT_NEAR(walls(bar())->boxMax.x - walls(bar())->boxMin.x, 1, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(BallSizes, BarSizeRule,
                         ::testing::Values(BarSizeCase{0.1f, true}, BarSizeCase{0.19f, true},
                                           BarSizeCase{0.21f, false}, BarSizeCase{0.5f, false}));

TEST_F(BoxDrawerTest, TheBallsDeathFadesTheBoxAndStopsTheDrawer) {
    Start(ControlType::Rect);
    Park({-3, -5});
    Drag({-1, 0}, {2, 3});
    ASSERT_TRUE(walls(box())->softCollidersOn);
    // The manager is called directly, so the drawer's reaction is checked without waiting for a
    // real death.
    driver()->lineSpriteDrawersManager->TurnOffTheLines(true);
    EXPECT_FALSE(box()->listenDrawInput);
    EXPECT_FALSE(walls(box())->softCollidersOn);
    EXPECT_EQ(box()->ghostsRequested(), 1);
}

TEST_F(BoxDrawerTest, TheDrawersChooserTakesTheFirstFreeDrawerAtAPressAndDestroysThePreviousBox) {
    Start(ControlType::Rect);
    SpriteLineDrawer* a = box();
    SpriteLineDrawer* b = bar();
    b->drawAllowed = true;  // not to be chosen
    auto* chooser = MakeBehaviour<BoxDrawersManager>(host.scene(), "chooser", [&](BoxDrawersManager& m) {
        // The list puts b first, so ending up with a shows that a drawer with drawAllowed set is
        // passed over.
        m.boxDrawers = {Ref<SpriteLineDrawer>(b), Ref<SpriteLineDrawer>(a)};
    });
    chooser->OnPress();
    EXPECT_EQ(chooser->currentBoxDrawer.get(), a);
    // A successful choice ends the search, and later presses keep the same drawer until
    // EnableDrawerSearch is called.
    EXPECT_FALSE(chooser->drawerSearch);
    chooser->OnPress();  // no search: nothing changes
    EXPECT_EQ(chooser->currentBoxDrawer.get(), a);
    // With a box up, handing over to another drawer takes the previous drawer's box away.
    Park({-3, -5});
    Drag({-1, 0}, {2, 3});
    ASSERT_TRUE(walls(a)->softCollidersOn);
    // Starting a new search remembers the current drawer as the previous one. DisablePrevious
    // needs that to know whose box to fade before it makes b current.
    chooser->EnableDrawerSearch();
    EXPECT_EQ(chooser->prevBoxDrawer.get(), a);
    chooser->DisablePrevious(b);
    EXPECT_FALSE(walls(a)->softCollidersOn);
    EXPECT_EQ(a->ghostsRequested(), 1);
    EXPECT_EQ(chooser->currentBoxDrawer.get(), b);
}

}  // namespace tv::test
