#include "physics/PhysicsFixture.h"

namespace tv::test {
namespace {

// A set of small loose squares made at its template's origin and then put at its place up
// the field, the way obstacle sets are made: the bodies join the simulation before their
// set is moved, and their shapes are built at the next step.
class MovedBeforeFirstStep : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(MovedBeforeFirstStep, ShapesSitOnTheirBodyAndTheSquaresBehave) {
    const float height = GetParam();
    GameObject* set = Make("set", {0, 0});
    std::vector<GameObject*> squares;
    for (int i = 0; i < 4; ++i) {
        GameObject* sq = Make("square" + std::to_string(i), {0, 0});
        sq->transform()->SetParent(set->transform());
        sq->transform()->SetLocalPosition({0.35f * static_cast<float>(i) - 0.5f, 0, 0});
        auto* rb = sq->AddComponent<Rigidbody2D>();
        rb->SetMass(0.2f);
        sq->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
        squares.push_back(sq);
    }
    set->transform()->SetPosition({0, height, 0});
    Step();
    for (GameObject* sq : squares) {
        const Vec2 at = sq->transform()->position().xy();
        EXPECT_NEAR(at.y, height, 1e-3f) << sq->name();
        EXPECT_EQ(world.OverlapPoint(at), sq->GetComponent<Collider2D>()) << sq->name();
    }
    // Knocked off-centre, a square drifts and turns a little; it stays a small square.
    GameObject* sq = squares[1];
    auto* rb = sq->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 3});
    Ball("ball", sq->transform()->position().xy() + Vec2{0.1f, -1.0f}, {0, 6}, 0.2f);
    Step(30);
    const Vec2 p = sq->transform()->position().xy();
    EXPECT_LT(std::fabs(p.y - height), 4.0f);
    EXPECT_LT(std::fabs(p.x), 2.0f);
    EXPECT_EQ(world.OverlapPoint(p), sq->GetComponent<Collider2D>());
}

INSTANTIATE_TEST_SUITE_P(Heights, MovedBeforeFirstStep, ::testing::Values(500.0f, 2000.0f, 10000.0f));

}  // namespace
}  // namespace tv::test
