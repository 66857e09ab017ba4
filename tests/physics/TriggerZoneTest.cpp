// A view-following trigger zone on a kinematic body sees static colliders come and go,
// although the physics itself never pairs two non-dynamic bodies.
#include "physics/PhysicsFixture.h"

namespace tv::test {
namespace {

enum class Motion { Transform, ParentTransform, Velocity, MovePosition };

class KinematicZone : public PhysicsFixture, public ::testing::WithParamInterface<Motion> {
protected:
    /// A 4 x 4 trigger zone starting at the origin, climbing at 3 units/s.
    GameObject* MakeZone() {
        GameObject* camera = Make("camera", {0, 0});
        GameObject* zone = Box("zone", {0, 0}, {4, 4}, 0, true);
        auto* rb = zone->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        if (GetParam() == Motion::ParentTransform) zone->transform()->SetParent(camera->transform());
        if (GetParam() == Motion::Velocity) rb->SetVelocity({0, 3});
        camera_ = camera;
        return zone;
    }
    void Climb(GameObject* zone, int frames) {
        for (int i = 0; i < frames; ++i) {
            const float dy = 3.0f / 60.0f;
            switch (GetParam()) {
                case Motion::Transform:
                    zone->transform()->Translate({0, dy, 0});
                    break;
                case Motion::ParentTransform:
                    camera_->transform()->Translate({0, dy, 0});
                    break;
                case Motion::MovePosition: {
                    auto* rb = zone->GetComponent<Rigidbody2D>();
                    rb->MovePosition(rb->position() + Vec2{0, 3.0f * engine.time().fixedDeltaTime});
                    break;
                }
                case Motion::Velocity:
                    break;
            }
            Step();
        }
    }
    GameObject* camera_ = nullptr;
};

TEST_P(KinematicZone, SeesStaticCollidersEnterAndLeave) {
    GameObject* zone = MakeZone();
    Box("low", {0, 1}, {1, 1});    // overlaps from the start
    Box("high", {0, 6}, {1, 1});   // reached later
    Box("side", {10, 0}, {1, 1});  // never reached
    Step();
    EXPECT_EQ(Count("zone:TriggerEnter:low"), 1);
    EXPECT_EQ(Count("low:TriggerEnter:zone"), 1);
    EXPECT_EQ(Count("zone:TriggerEnter:high"), 0);

    Climb(zone, 90);  // 4.5 units: low has left, high has come in
    EXPECT_EQ(Count("zone:TriggerExit:low"), 1);
    EXPECT_EQ(Count("low:TriggerExit:zone"), 1);
    EXPECT_EQ(Count("zone:TriggerEnter:high"), 1);
    EXPECT_EQ(Count("zone:TriggerExit:high"), 0);
    EXPECT_EQ(Count("zone:TriggerEnter:side"), 0);
    EXPECT_NEAR(zone->transform()->position().y, 4.5f, 0.1f);

    // A set destroyed inside the zone is simply gone: nothing is said about it.
    GameObject* high = scene().Find("high");
    Destroy(high);
    log.clear();
    Climb(zone, 120);
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(Movers, KinematicZone,
                         ::testing::Values(Motion::Transform, Motion::ParentTransform, Motion::Velocity,
                                           Motion::MovePosition));

TEST_F(PhysicsFixture, NonDynamicSolidsNeverReportToEachOther) {
    // Two solid (non-trigger) colliders, one kinematic, one static, overlapping: no contact.
    GameObject* mover = Box("mover", {0, 0}, {1, 1});
    mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Box("wall", {0.5f, 0}, {1, 1});
    // Two static triggers overlapping: neither has a body, so nothing either.
    Box("t1", {5, 0}, {1, 1}, 0, true);
    Box("t2", {5.5f, 0}, {1, 1}, 0, true);
    Step(10);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(PhysicsFixture, ZoneStoppingBeingKinematicOrSimulatedEndsItsOverlaps) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, 0, true);
    auto* rb = zone->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Box("set", {0, 0}, {1, 1});
    Step(2);
    ASSERT_EQ(Count("zone:TriggerEnter:set"), 1);
    rb->SetSimulated(false);
    Step(2);
    EXPECT_EQ(Count("zone:TriggerExit:set"), 1);
    rb->SetSimulated(true);
    Step(2);
    EXPECT_EQ(Count("zone:TriggerEnter:set"), 2);
}

// The body carries the zone's colliders; when it goes they sit on static bodies of their
// own (which pair with nothing static), and a new body takes them all again.
TEST_F(PhysicsFixture, ZoneLosingItsBodyLetsGoOfItsSetsAndANewBodyTakesThemBack) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, 0, true);
    GameObject* wing = Box("wing", {5, 0}, {2, 2}, 0, true);
    wing->transform()->SetParent(zone->transform());
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Box("set", {0, 0}, {1, 1});
    Box("far", {5, 0}, {1, 1});
    Step(2);
    ASSERT_EQ(Count("zone:TriggerEnter:set"), 1);
    ASSERT_EQ(Count("wing:TriggerEnter:far"), 1);
    EXPECT_EQ(Count("zone:TriggerEnter:far"), 1) << "the body's object hears of its child's overlap";
    Destroy(zone->GetComponent<Rigidbody2D>());
    Step(2);
    EXPECT_EQ(Count("zone:TriggerExit:set"), 1);
    EXPECT_EQ(Count("wing:TriggerExit:far"), 1);
    const int bodies = world.bodyCount();
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Step(2);
    EXPECT_EQ(Count("zone:TriggerEnter:set"), 2);
    EXPECT_EQ(Count("wing:TriggerEnter:far"), 2);
    EXPECT_EQ(world.bodyCount(), bodies - 1) << "the two static bodies went, one body came";
}

}  // namespace
}  // namespace tv::test
