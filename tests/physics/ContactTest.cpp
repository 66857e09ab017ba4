// Collision and trigger delivery: bounce geometry, one Enter/Exit per pair, no calls
// to dead or inactive objects, and the layer matrix.
#include <cmath>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "physics/PhysicsFixture.h"

namespace tv::test {
namespace {

/// Moves at a constant speed and turns to the mirror direction on every bounce, as the ball does.
class SteadyBall : public Behaviour {
public:
    float speed = 6;
    Vec2 dir;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (c.contacts.empty()) return;
        dir = Vec2::Reflect(dir, c.contacts[0].normal).Normalized();
        GetComponent<Rigidbody2D>()->SetVelocity(dir * speed);
    }
};

struct BounceCase {
    float wallDeg;      // wall rotation; its face normal is (cos, sin) of it
    float incomingDeg;  // angle between the incoming path and the wall's inward normal
    bool gameCode;      // speed restored by a behaviour; otherwise bounciness 1, friction 0
};

class Bounce : public PhysicsFixture, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, LeavesWithTheMirrorOfItsIncomingDirectionAtTheSameSpeed) {
    const BounceCase& bc = GetParam();
    const Vec2 n = Rotated({1, 0}, bc.wallDeg);
    const Vec2 in = Rotated(-n, bc.incomingDeg);
    const float speed = 6;
    GameObject* wall = Box("wall", {0, 0}, {0.4f, 30}, bc.wallDeg);
    GameObject* ball = Ball("ball", n * 2.0f, in * speed);
    if (bc.gameCode) {
        auto* steady = ball->AddComponent<SteadyBall>();
        steady->dir = in;
        steady->speed = speed;
    } else {
        for (GameObject* go : {wall, ball}) {
            go->GetComponent<Collider2D>()->SetBounciness(1);
            go->GetComponent<Collider2D>()->SetFriction(0);
        }
    }
    auto* ballLog = ball->GetComponent<ContactLog>();
    auto* wallLog = wall->GetComponent<ContactLog>();
    for (int i = 0; i < 120 && ballLog->collisions.empty(); ++i) Step();
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    Step(3);

    const Collision2D& hit = ballLog->collisions[0];
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.x, n.x, 1e-4f);  // from the wall towards the ball
    EXPECT_NEAR(hit.contacts[0].normal.y, n.y, 1e-4f);
    EXPECT_EQ(hit.collider.get(), wall->GetComponent<Collider2D>());
    EXPECT_EQ(hit.otherCollider.get(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(hit.gameObject.get(), wall);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_NEAR(hit.relativeVelocity.x, -in.x * speed, 1e-3f);  // other minus receiver
    EXPECT_NEAR(hit.relativeVelocity.y, -in.y * speed, 1e-3f);
    ASSERT_EQ(wallLog->collisions.size(), 1u);
    EXPECT_NEAR(wallLog->collisions[0].contacts[0].normal.x, -n.x, 1e-4f);
    EXPECT_NEAR(wallLog->collisions[0].contacts[0].normal.y, -n.y, 1e-4f);

    const Vec2 out = ball->GetComponent<Rigidbody2D>()->velocity();
    const Vec2 mirror = Vec2::Reflect(in, n);
    const float tol = bc.gameCode ? 1e-4f : 1e-3f;
    EXPECT_NEAR(out.Length(), speed, speed * tol);
    EXPECT_NEAR(out.Normalized().x, mirror.x, tol);
    EXPECT_NEAR(out.Normalized().y, mirror.y, tol);
}

INSTANTIATE_TEST_SUITE_P(Walls, Bounce,
                         ::testing::Values(BounceCase{0, 0, true}, BounceCase{0, 40, true},
                                           BounceCase{30, -25, true}, BounceCase{-135, 60, true},
                                           BounceCase{0, 40, false}, BounceCase{30, -25, false}));

TEST_F(PhysicsFixture, BallCrossingTriggersGetsOneEnterAndOneExitPerTrigger) {
    Box("gate", {3, 0}, {1, 4}, 0, true);
    // An L-shaped trigger is several convex pieces: still one Enter and one Exit.
    GameObject* ell = Make("ell", {6, 0});
    ell->AddComponent<PolygonCollider2D>()->SetPaths(
        {{{-0.5f, -2}, {1, -2}, {1, -1.5f}, {0, -1.5f}, {0, 2}, {-0.5f, 2}}});
    ell->GetComponent<PolygonCollider2D>()->SetIsTrigger(true);
    ell->AddComponent<ContactLog>()->log = &log;
    ASSERT_GE(ell->GetComponent<PolygonCollider2D>()->pieces().size(), 2u);
    // The ball runs along the L's inner corner, touching both of its legs.
    Ball("ball", {0, -1.6f}, {8, 0}, 0.2f);
    Step(120);
    EXPECT_EQ(Count("ball:TriggerEnter:gate"), 1);
    EXPECT_EQ(Count("ball:TriggerExit:gate"), 1);
    EXPECT_EQ(Count("gate:TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("gate:TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball:TriggerEnter:ell"), 1);
    EXPECT_EQ(Count("ball:TriggerExit:ell"), 1);
    EXPECT_EQ(Count("ell:TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("ell:TriggerExit:ball"), 1);
    EXPECT_EQ(log.size(), 8u) << "no collision callbacks for triggers";
}

TEST_F(PhysicsFixture, EdgeLineReflectsFromEitherSide) {
    // A slanted two-sided line, as a drawn line would be; balls come from both sides.
    GameObject* line = Make("line", {0, 0});
    line->AddComponent<EdgeCollider2D>()->SetPoints({{-2, -1}, {2, 1}});
    const Vec2 n = Vec2{-1, 2}.Normalized();
    GameObject* above = Ball("above", n * 1.5f + Vec2{-0.5f, 0}, -n * 5);
    GameObject* below = Ball("below", -n * 1.5f + Vec2{0.5f, 0}, n * 5);
    for (GameObject* b : {above, below}) {
        auto* s = b->AddComponent<SteadyBall>();
        s->speed = 5;
        s->dir = b->GetComponent<Rigidbody2D>()->velocity().Normalized();
    }
    Step(40);
    for (auto [ball, side] : {std::pair{above, 1.0f}, std::pair{below, -1.0f}}) {
        auto& hits = ball->GetComponent<ContactLog>()->collisions;
        ASSERT_EQ(hits.size(), 1u) << ball->name();
        EXPECT_NEAR(hits[0].contacts[0].normal.x, n.x * side, 1e-4f);
        EXPECT_NEAR(hits[0].contacts[0].normal.y, n.y * side, 1e-4f);
        Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, n.x * side * 5, 1e-3f);
        EXPECT_NEAR(v.y, n.y * side * 5, 1e-3f);
    }
}

struct EndCase {
    bool trigger;
    bool destroy;  // destroyed, or only deactivated
};

class EndOfContact : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfContact, ADestroyedColliderIsNeverReportedADeactivatedOneEndsItsContact) {
    const EndCase& ec = GetParam();
    // The ball rests against (or inside) the block.
    GameObject* block = Box("block", {0.6f, 0}, {1, 1}, 0, ec.trigger);
    GameObject* ball = Ball("ball", {0, 0}, {1, 0});
    Step(30);
    ASSERT_EQ(Count(ec.trigger ? "ball:TriggerEnter:block" : "ball:CollisionEnter:block"), 1);
    log.clear();

    if (ec.destroy)
        Destroy(block);
    else
        block->SetActive(false);
    Step(10);
    if (ec.destroy) {
        EXPECT_TRUE(log.empty()) << log.front();
    } else {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], ec.trigger ? "ball:TriggerExit:block" : "ball:CollisionExit:block");
    }
    (void)ball;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EndOfContact,
                         ::testing::Values(EndCase{true, true}, EndCase{true, false}, EndCase{false, true},
                                           EndCase{false, false}));

/// Destroys its own object on the first trigger it meets.
class DiesOnTouch : public Behaviour {
public:
    int* calls = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
        ++*calls;
        Destroy(gameObject());
    }
};

TEST_F(PhysicsFixture, AnObjectDestroyedInACallbackHearsNothingMoreButOthersStillDo) {
    // Two overlapping triggers reached in the same step.
    Box("a", {1, 0}, {0.5f, 2}, 0, true);
    Box("b", {1, 0}, {0.5f, 2}, 0, true);
    GameObject* ball = Ball("ball", {0, 0}, {10, 0});
    int calls = 0;
    ball->AddComponent<DiesOnTouch>()->calls = &calls;
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Count("ball:TriggerEnter:a") + Count("ball:TriggerEnter:b"), 1);
    EXPECT_EQ(Count("a:TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("b:TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("a:TriggerExit:ball") + Count("b:TriggerExit:ball"), 0);
}

struct LayerCase {
    bool ignoreAtStart;   // the pair of layers ignores each other from the start
    bool switchInFlight;  // the wall moves onto an ignored layer while the ball is on its way
    bool expectBounce;
};

class LayerMatrix : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, IgnoredLayerPairsNeverTouch) {
    const LayerCase& lc = GetParam();
    world.SetLayerName(8, "Ball");
    world.SetLayerName(9, "NotReflect");
    world.IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    GameObject* wall = Box("wall", {2, 0}, {0.4f, 4});
    wall->SetLayer(lc.ignoreAtStart ? 9 : 0);
    GameObject* ball = Ball("ball", {0, 0}, {6, 0});
    ball->SetLayer(world.NameToLayer("Ball"));
    Step(5);
    if (lc.switchInFlight) wall->SetLayer(9);
    Step(60);
    const bool bounced = ball->GetComponent<Rigidbody2D>()->position().x < 2;
    EXPECT_EQ(bounced, lc.expectBounce);
    EXPECT_EQ(Count("ball:CollisionEnter:wall"), lc.expectBounce ? 1 : 0);
    EXPECT_EQ(Count("wall:CollisionEnter:ball"), lc.expectBounce ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrix,
                         ::testing::Values(LayerCase{false, false, true}, LayerCase{true, false, false},
                                           LayerCase{false, true, false}));

// A level unloaded while its ball still touches things, and the same level built again: the
// new colliders often get the very memory of the old ones, and every contact of the new set
// must still begin (and end) as if nothing had come before it.
TEST_F(PhysicsFixture, ASetUnloadedWhileTouchingLeavesNothingBehindForTheNextOne) {
    engine.scenes().Register("Level", [](Scene&) {});
    auto build = [&] {
        GameObject* zone = Box("zone", {0, 0}, {8, 8}, 0, true);  // follows the view
        zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        Box("pickup", {2, 2}, {0.5f, 0.5f}, 0, true);
        Box("line", {0, -1}, {3, 0.2f});
        Box("area", {0, -1}, {3.6f, 0.8f}, 0, true);  // the line's trigger area
        Ball("ball", {0, -0.6f}, {0, -2});
    };
    const std::vector<std::string> enters = {
        "zone:TriggerEnter:pickup", "pickup:TriggerEnter:zone", "zone:TriggerEnter:line",
        "zone:TriggerEnter:ball",   "ball:TriggerEnter:zone",   "ball:TriggerEnter:area",
        "area:TriggerEnter:ball",   "ball:CollisionEnter:line", "line:CollisionEnter:ball"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("level built " + std::to_string(round + 1) + " times");
        engine.scenes().LoadScene("Level");
        Step();
        log.clear();
        build();
        Step(12);  // the ball reaches the line and bounces off it
        for (const std::string& e : enters) EXPECT_EQ(Count(e), 1) << e;
        // Moved apart, every pair ends: nothing is held over from an older set.
        for (const char* name : {"pickup", "line", "area"})
            scene().Find(name)->transform()->Translate({30, 0, 0});
        Step(2);
        EXPECT_EQ(Count("zone:TriggerExit:pickup"), 1);
        EXPECT_EQ(Count("ball:TriggerExit:area"), 1);
        EXPECT_EQ(Count("ball:CollisionExit:line"), 1);
        for (const char* name : {"pickup", "line", "area"})
            scene().Find(name)->transform()->Translate({-30, 0, 0});
        Step(2);
        EXPECT_EQ(Count("zone:TriggerEnter:pickup"), 2);
    }
}

TEST_F(PhysicsFixture, LayerNamesAndMasks) {
    EXPECT_EQ(world.LayerName(0), "Default");
    EXPECT_EQ(world.NameToLayer("Default"), 0);
    EXPECT_EQ(world.NameToLayer("Nope"), -1);
    world.SetLayerName(5, "DrawBoxSoft");
    EXPECT_EQ(world.GetMask({"Default", "DrawBoxSoft", "Nope"}), (1u << 0) | (1u << 5));
}

}  // namespace
}  // namespace tv::test
