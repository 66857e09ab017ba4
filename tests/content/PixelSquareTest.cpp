/*
 * Fires a physics ball or a set velocity at pixel squares and follows them through scoring, the
 * change of layer, shrinking and removal. Box builds squares from a JSON description and steps
 * once before handing them over. Time is driven by hand, so the order and length of the Step and
 * Advance calls decide which phase a square is in.
 */
#include <nlohmann/json.hpp>

#include "content/PlayfieldFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/pixels/PixelBoxContainer.h"
#include "playfield/pixels/PixelSquare.h"
#include "session/GlobalData.h"
#include "session/SettingsOptimizer.h"

namespace tv::test {
namespace {

class PixelSquareTest : public PlayfieldTest {
protected:
    std::vector<PixelSquare*> Box(int cols, int rows, Vec2 at = {}) {
        nlohmann::json j = {{"kind", "pixels"}, {"x", at.x},    {"y", at.y},
                            {"cols", cols},     {"rows", rows}, {"size", 0.3}};
        GameObject* go = Build([&](Scene& s, Transform* p) {
            GameObject* root = s.CreateGameObject("set", p);
            SetItemBuilder::Build(s, root->transform(), j);
            return root;
        });
        host.Step();
        // The scene owns the squares. Tests in which one may be destroyed hold it in a Ref instead
        // of this raw pointer.
        return go->GetComponentsInChildren<PixelSquare>();
    }
};

TEST_F(PixelSquareTest, FinalScaleFollowsTheHitSpeed) {
    PixelSquare* p = Box(1, 1).front();
    // The result is (100 - 3 * speed * 8) / 100, so speed 2 gives 0.52. It crosses zero between
    // the next two speeds: 4.1 gives 0.016 and 4.2 gives -0.008.
    EXPECT_FLOAT_EQ(p->CountFinalScalePerc(2), 0.52f);
    EXPECT_GT(p->CountFinalScalePerc(4.1f), 0);
    EXPECT_LT(p->CountFinalScalePerc(4.2f), 0);
}

TEST_F(PixelSquareTest, BallKnocksASquareLooseOnce) {
    auto squares = Box(1, 1, {0, 0});
    Ref<PixelSquare> sq = squares.front();
    EXPECT_EQ(sq->gameObject()->tag(), "pixelSquare");
    EXPECT_EQ(sq->mySpriteRenderer->sortingOrder(), 3);
    EXPECT_TRUE(sq->flicker);
    Ball({0, -1.5f}, {0, 6});
    // Stopping on the very step that knocks the square loose lets the speed be read below before
    // it decays.
    for (int i = 0; i < 60 && !sq->reachedCriticalVel; ++i) host.Step();
    ASSERT_TRUE(sq->reachedCriticalVel);
    EXPECT_FALSE(sq->flicker);
    EXPECT_EQ(sq->touchSoundsRequested, 1);
    EXPECT_EQ(score->scoreFromStars, 1);
    const float hitSpeed = sq->myRigidbody->velocity().Length();
    EXPECT_GT(hitSpeed, GlobalData::pixelSquareCriticalSpeed);

    host.Advance(0.35);
    EXPECT_EQ(sq->mySpriteRenderer->sortingOrder(), 1);
    // The layer looked up at start: lines no longer reflect the ball off it.
    EXPECT_GE(SettingsOptimizer::layerNotReflect, 0);
    EXPECT_EQ(sq->gameObject()->layer(), SettingsOptimizer::layerNotReflect);
    EXPECT_EQ(host.engine().Get<PhysicsWorld>()->LayerName(sq->gameObject()->layer()), "NotReflect");
    // A second hard hit gives nothing more.
    sq->myRigidbody->SetVelocity({0, 5});
    host.Step(3);
    EXPECT_EQ(score->scoreFromStars, 1);

    host.Advance(3.8);  // 1 s wait and 3 s of shrinking
    EXPECT_LT(sq->transform()->localScale().x, 1.0f);
    // Touching a square that has shrunk plays nothing.
    const int sounds = sq->touchSoundsRequested;
    // The ball starts just under the square and moves up into it, so contact is made and silence
    // is a real result.
    Ball(sq->transform()->position().xy() - Vec2{0, 0.8f}, {0, 6});
    host.Step(20);
    EXPECT_EQ(sq->touchSoundsRequested, sounds);
    Ball({0, -50});
    // Ref can be asked about a destroyed square, where a raw pointer would dangle.
    host.Advance(8.2);
    EXPECT_FALSE(sq.Alive());
}

TEST_F(PixelSquareTest, HardHitSwitchesTheColliderOffAfterShrinking) {
    Ref<PixelSquare> sq = Box(1, 1, {3, 3}).front();
    sq->myRigidbody->SetVelocity({5, 0});  // factor (100 - 3 * 5 * 8) / 100 < 0.4
    host.Step(2);
    ASSERT_TRUE(sq->reachedCriticalVel);
    // 3.9 s ends just before the 1 s wait and 3 s of shrinking are over, and the further 0.2 s
    // passes that point.
    host.Advance(3.9);
    EXPECT_TRUE(sq->myCollider->enabled());
    host.Advance(0.2);
    EXPECT_FALSE(sq->myCollider->enabled());
}

TEST_F(PixelSquareTest, BoxMarksItsSize) {
    auto squares = Box(4, 2);
    ASSERT_EQ(squares.size(), 8u);
    auto* box = squares.front()->transform()->parent()->gameObject()->GetComponent<PixelBoxContainer>();
    ASSERT_NE(box, nullptr);
    // The numbers fit a spacing of 0.35 per square, slightly more than its size of 0.3: 4 * 0.35 /
    // 2 = 0.7 and 2 * 0.35 / 2 = 0.35.
    EXPECT_NEAR(box->halfWidth, 0.7f, 1e-5f);
    EXPECT_NEAR(box->halfHeight, 0.35f, 1e-5f);
}

}  // namespace
}  // namespace tv::test
