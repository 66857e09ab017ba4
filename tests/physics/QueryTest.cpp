// Overlap and ray queries; shapes that change at run time.
#include <algorithm>

#include "physics/PhysicsFixture.h"

namespace tv::test {
namespace {

// Unlike the fixture's Ball, this has neither a body nor a contact log; it is a bare collider for
// queries to find.
GameObject* Circle(Scene& s, const std::string& name, Vec2 pos, float r, bool trigger = false,
                   int layer = 0) {
    GameObject* go = s.CreateGameObject(name);
    go->transform()->SetPosition({pos, 0});
    go->SetLayer(layer);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    c->SetIsTrigger(trigger);
    return go;
}

// Keeps the order of the query result, so comparing names also checks the sorting.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject()->name());
    return out;
}

// "far" is created before "near", so creation order would not pass for nearest first. "outside"
// begins at x = 5.8, beyond the radius of 5.
TEST_F(PhysicsFixture, OverlapCircleAllNearestFirstWithLimitTriggersAndLayers) {
    // Asked right after creation, before any step.
    Circle(scene(), "far", {3, 0}, 0.2f);
    Circle(scene(), "near", {1, 0}, 0.2f);
    Circle(scene(), "trigger", {1.5f, 0}, 0.2f, true);
    Circle(scene(), "layered", {2, 0}, 0.2f, false, 5);
    Circle(scene(), "outside", {6, 0}, 0.2f);
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 5)), (V{"near", "trigger", "layered", "far"}));
    // The limit keeps the nearest two, not just some two of the matches.
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 5, 2)), (V{"near", "trigger"}));
    // Triggers are left out before the limit is applied: "layered" moves up to fill the second
    // place instead of the list ending at "near".
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 5, 2, PhysicsWorld::kAllLayers, false)),
              (V{"near", "layered"}));
    // The mask has a bit for each layer to include; clearing bit 5 removes "layered".
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 5, 10, ~(1u << 5), false)), (V{"near", "far"}));
    // A limit of zero means no results, not an unlimited number.
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 5, 0).empty());
    // The circle only has to touch a collider's surface: "near" spans 0.8 .. 1.2.
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.81f)), (V{"near"}));
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 0.79f).empty());
}

// Turned by 45 degrees, the 2 x 2 box has its corners on the axes at about 1.414 and its faces 1
// away from the centre along the diagonals.
TEST_F(PhysicsFixture, OverlapPointFindsContainingColliderOnly) {
    Box("box", {0, 0}, {2, 2}, 45);
    Circle(scene(), "trig", {5, 0}, 1, true);
    EXPECT_EQ(world.OverlapPoint({0, 1.4f}), scene().Find("box")->GetComponent<Collider2D>());
    // About 1.27 along the diagonal, past the face at 1. Without the rotation this point would be
    // inside.
    EXPECT_EQ(world.OverlapPoint({0.9f, 0.9f}), nullptr);  // outside the turned square's edge
    EXPECT_NE(world.OverlapPoint({5.5f, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({5.5f, 0}, PhysicsWorld::kAllLayers, false), nullptr);
    // Inside only because of the rotation, as the unturned box ends at x = 1. This asks the
    // collider itself rather than the world.
    EXPECT_TRUE(scene().Find("box")->GetComponent<Collider2D>()->OverlapPoint({1.3f, 0}));
}

// The point, normal and hitDistance are compared only when a hit is expected, so the cases that
// miss leave them empty.
struct RayCase {
    Vec2 origin, dir;
    float distance;
    uint32_t mask;
    bool hit;
    Vec2 point, normal;
    float hitDistance;
};

class Raycast : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

// The box's faces are at x = 4.5 and 5.5. The ghost stands across the path from the origin to the
// box, so a ray that stopped at triggers would end at 2.4.
TEST_P(Raycast, HitPointNormalAndDistance) {
    const RayCase& rc = GetParam();
    GameObject* box = Box("box", {5, 0}, {1, 1});
    box->SetLayer(3);
    Box("diamond", {0, 5}, {1, 1}, 45);
    Box("ghost", {2.5f, 0}, {0.2f, 3}, 0, true);  // triggers never stop these rays
    RaycastHit2D hit = world.Raycast(rc.origin, rc.dir, rc.distance, rc.mask, false);
    ASSERT_EQ(static_cast<bool>(hit), rc.hit);
    if (!rc.hit) return;
    EXPECT_NEAR(hit.point.x, rc.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, rc.point.y, 1e-4f);
    EXPECT_NEAR(hit.normal.x, rc.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, rc.normal.y, 1e-4f);
    EXPECT_NEAR(hit.distance, rc.hitDistance, 1e-4f);
}

// Serves both as half the diagonal of a unit square, which is how far the diamond's corners are
// from its centre, and as each component of a unit vector at 45 degrees.
const float kDiag = 0.70710678f;
// The direction {-2, 0} is not of unit length, yet the distance is still 4.5 in world units. A
// reach of 4.4 stops just short of the face at 4.5, and the mask without layer 3 skips the box.
// For the head-on diamond hit, the start is 1.414214 from the centre and the face is 0.5 from it,
// leaving 0.914214. At the slant, x = -0.2 meets the face at 5 - (0.70710678 - 0.2), about 4.493.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycast,
    ::testing::Values(RayCase{{0, 0}, {1, 0}, 100, PhysicsWorld::kAllLayers, true, {4.5f, 0}, {-1, 0}, 4.5f},
                      RayCase{{10, 0}, {-2, 0}, 100, PhysicsWorld::kAllLayers, true, {5.5f, 0}, {1, 0}, 4.5f},
                      RayCase{{0, 0}, {1, 0}, 4.4f, PhysicsWorld::kAllLayers, false, {}, {}, 0},
                      RayCase{{0, 0}, {1, 0}, 100, ~(1u << 3), false, {}, {}, 0},
                      // The diamond's lower-right face, hit head-on at its middle.
                      RayCase{{1, 4},
                              {-kDiag, kDiag},
                              100,
                              PhysicsWorld::kAllLayers,
                              true,
                              {kDiag / 2, 5 - kDiag / 2},
                              {kDiag, -kDiag},
                              0.914214f},
                      // Its lower-left face, hit at a slant.
                      RayCase{{-0.2f, 0},
                              {0, 1},
                              100,
                              PhysicsWorld::kAllLayers,
                              true,
                              {-0.2f, 5.2f - kDiag},
                              {-kDiag, -kDiag},
                              5.2f - kDiag}));

// The ball rests at the origin inside the block while the block changes shape around it.
// Rebuilding the shape must not look like the contact ending and starting again.
TEST_F(PhysicsFixture, ResizingAndRescalingTakeEffectWithoutRestartingContacts) {
    GameObject* block = Box("block", {0, 0}, {1, 1}, 0, true);
    auto* box = block->GetComponent<BoxCollider2D>();
    Ball("ball", {0, 0}, {0, 0}, 0.1f);
    Step(2);
    ASSERT_EQ(Count("ball:TriggerEnter:block"), 1);
    EXPECT_FALSE(box->OverlapPoint({1.5f, 0}));

    box->SetSize({4, 4});
    // Asked with no step in between: a change made through the collider shows in queries at once.
    // The right face is now at x = 2.
    EXPECT_TRUE(box->OverlapPoint({1.5f, 0}));
    EXPECT_NEAR(world.Raycast({5, 0}, {-1, 0}).point.x, 2, 1e-4f);
    block->transform()->SetLocalScale({2, 1, 1});  // a pulsing object reshapes its collider
    Step(2);
    // The scale doubles the half width from 2 to 4; this change came through the transform and is
    // read after a step.
    EXPECT_NEAR(world.Raycast({5, 0}, {-1, 0}).point.x, 4, 1e-4f);
    box->SetOffset({1, 0});
    EXPECT_NEAR(world.Raycast({7, 0}, {-1, 0}).point.x, 6, 1e-4f);
    // The offset is scaled too, so 1 becomes 2 and the box spans x from -2 to 6. The height is
    // unscaled, from -2 to 2.
    EXPECT_EQ(box->bounds(), (Rect{-2, -2, 8, 4}));
    Step(2);
    EXPECT_EQ(Count("ball:TriggerEnter:block"), 1) << "the contact went on through every change";
    EXPECT_EQ(Count("ball:TriggerExit:block"), 0);

    box->SetOffset({0, 0});
    box->SetSize({0.2f, 0.2f});  // now 0.4 wide, the ball's edge at 0.1 still touches
    Step(2);
    EXPECT_EQ(Count("ball:TriggerExit:block"), 0);
    // The block now starts at x = 2.8, far from the ball, so the single exit belongs to this move.
    block->transform()->SetPosition({3, 0, 0});
    Step(2);
    EXPECT_EQ(Count("ball:TriggerExit:block"), 1);
}

TEST_F(PhysicsFixture, TransformsMovedByGameCodeMoveTheirBodies) {
    // A static collider on a child follows its moving parent.
    GameObject* rig = Make("rig", {0, 0});
    GameObject* wall = Box("wall", {0, 0}, {1, 1});
    wall->transform()->SetParent(rig->transform());
    wall->transform()->SetLocalPosition({2, 0, 0});
    rig->transform()->SetPosition({0, 3, 0});
    Step();
    // The wall's local (2, 0) is added to the parent's (0, 3). Its old place must be empty, so the
    // shape has moved and not been copied.
    EXPECT_EQ(world.OverlapPoint({2, 3}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({2, 0}), nullptr);
    // Colliders left alone are skipped by the sync; a move above them still counts.
    Step(3);
    // Only the parent is moved; nothing is set on the wall, so the change has to be noticed
    // through the hierarchy.
    rig->transform()->SetPosition({0, -4, 0});
    Step();
    EXPECT_EQ(world.OverlapPoint({2, -4}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({2, 3}), nullptr);

    // A dynamic body teleported by its Transform goes on from there.
    GameObject* ball = Ball("ball", {0, -5}, {1, 0});
    Step(6);
    ball->transform()->SetPosition({10, 10, 0});
    // Six steps at speed 1 cover about 0.1, so x should be near 10.1. The upper bound of 10.2
    // would catch a jump carried over as speed, and the unchanged y shows that the old velocity
    // was kept.
    Step(6);
    Vec2 p = ball->GetComponent<Rigidbody2D>()->position();
    EXPECT_GT(p.x, 10.0f);
    EXPECT_LT(p.x, 10.2f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    // Body and transform must agree after the step.
    EXPECT_NEAR(ball->transform()->position().x, p.x, 1e-5f);
}

// Ball sets no gravity scale, so "floating" shows the default: it has to stay at 0 even with
// gravity on in the world.
TEST_F(PhysicsFixture, GravityOnlyForBodiesThatAskForIt) {
    world.SetGravity({0, -10});
    GameObject* floating = Ball("floating", {0, 0}, {0, 0});
    GameObject* falling = Ball("falling", {5, 0}, {0, 0});
    falling->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Step(60);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 0);
    // One second of free fall at 10 covers about 5 units; the bound of 3 leaves room for how the
    // steps add up.
    EXPECT_LT(falling->transform()->position().y, -3);
}

}  // namespace
}  // namespace tv::test
