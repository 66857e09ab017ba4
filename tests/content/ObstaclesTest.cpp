/*
 * Runs playfield obstacles on a simulated host and checks their motion, timing, collisions and
 * removal against numbers worked out by hand. Tests describe an obstacle set in JSON, have it
 * validated and built into the scene, then move the engine clock with Advance in seconds or Step
 * in frames and read positions and components back. The ball is put wherever a test needs it,
 * sometimes far below the view so that it cannot interfere. Objects expected to disappear are held
 * through Ref, whose Alive can still be asked after destruction, where a raw pointer would dangle.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/PlayfieldFixture.h"
#include "engine/io/Paths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/obstacles/Bullet.h"
#include "playfield/obstacles/DestroyInvisible.h"
#include "playfield/obstacles/PointMaker.h"
#include "playfield/obstacles/PointSimple.h"
#include "playfield/obstacles/PointsInOut.h"
#include "playfield/obstacles/SmashBlcok.h"
#include "playfield/obstacles/VIrusColorChanger.h"
#include "playfield/obstacles/Wave.h"
#include "playfield/stars/Star.h"

namespace tv::test {
namespace {

using json = nlohmann::json;

class ObstaclesTest : public PlayfieldTest {
protected:
    // Validate reports a problem as text, so an empty string means the JSON is accepted. The set
    // is built under a root object of its own, and tests find the parts they need by searching
    // that root's children.
    GameObject* Item(const json& j) {
        EXPECT_EQ(SetItemBuilder::Validate(j), "");
        return Build([&](Scene& s, Transform* p) {
            GameObject* root = s.CreateGameObject("set", p);
            SetItemBuilder::Build(s, root->transform(), j);
            return root;
        });
    }
    // Engine clock in seconds. Expected values have to use this same clock, since start times and
    // the wave's phase are measured on it.
    double now() { return host.engine().time().time; }
};

// One cycle with start 2 and cooldown 1: closing from 2 s to 3 s, opening until 4 s, waiting until
// 5 s, then closing again. Samples sit slightly off the turning points, so a frame of rounding
// cannot flip a check.
TEST_F(ObstaclesTest, SmashBlocksFollowTheirTimeline) {
    GameObject* set = Item(
        {{"kind", "smash"}, {"y", 0}, {"gap", 1.8}, {"w", 1.9}, {"h", 0.5}, {"start", 2}, {"cooldown", 1}});
    auto* smash = set->GetComponentInChildren<SmashBlcok>();
    ASSERT_NE(smash, nullptr);
    Transform* left = smash->blockLeft.get();
    const float openX = left->localPosition().x;
    // Each block covers half of the 1.8 gap, so the left one travels 0.9 to the right.
    const float closedX = openX + 0.9f;
    PhysicsWorld* physics = host.engine().Get<PhysicsWorld>();
    // Takes an absolute time and advances by the difference from now, so calls must come in
    // increasing order of t.
    auto at = [&](double t) {
        host.Advance(t - now());
        return left->localPosition().x;
    };
    EXPECT_FLOAT_EQ(at(1.95), openX);
    EXPECT_GT(at(2.5), openX);              // closing
    EXPECT_NEAR(at(3.02), closedX, 0.01f);  // closed at 3 s
    // Closed: the blocks meet in the middle, so the physics finds them there.
    Collider2D* hit = physics->OverlapPoint({-0.05f, 0}, PhysicsWorld::kAllLayers, false);
    ASSERT_NE(hit, nullptr);
    // The probed point lies 0.05 left of the middle, which makes the left block the one to be
    // found there.
    EXPECT_EQ(hit->gameObject()->transform(), left);
    EXPECT_LT(at(3.5), closedX);          // opening right away
    EXPECT_NEAR(at(4.05), openX, 0.01f);  // open at 4 s
    // With the blocks apart again the middle must be free, which shows that the colliders moved
    // along with the transforms.
    EXPECT_EQ(physics->OverlapPoint({0, 0}, PhysicsWorld::kAllLayers, false), nullptr);
    EXPECT_NEAR(at(4.95), openX, 0.01f);  // cooling down
    EXPECT_GT(at(5.5), openX);            // closing again from 5 s
}

TEST_F(ObstaclesTest, BulletHomesThenFadesOut) {
    GameObject* set = Item({{"kind", "bullet"}, {"x", 2}, {"y", 3}, {"speed", 1.5}, {"life", 1}});
    Ref<Bullet> b = set->GetComponentInChildren<Bullet>();
    ASSERT_TRUE(b.Alive());
    EXPECT_EQ(b->target.get(), dot->transform());
    // Straight below the bullet, so homing changes y alone: 1.5 units/s for 0.5 s is 0.75 down
    // from y = 3.
    Ball({2, -3});
    host.Advance(0.5);
    EXPECT_NEAR(b->transform()->position().y, 3 - 0.75f, 0.05f);
    host.Advance(0.55);  // life over: it stops where it is and fades
    // Losing the target is what ends the homing. The position is recorded next to prove that the
    // bullet no longer drifts.
    EXPECT_FALSE(b->target);
    const Vec3 stopped = b->transform()->position();
    const float s0 = b->baseScale.x;
    // The fade begins at about 1 s of life. This brings the clock to 1.25 s, some 0.25 s into the
    // fade and short of its 0.3 s midpoint, so the bullet shrinks but can still hit.
    host.Advance(0.2);
    EXPECT_EQ(b->transform()->position(), stopped);
    EXPECT_LT(b->transform()->localScale().x, s0);
    EXPECT_TRUE(b->myCollider->enabled());
    host.Advance(0.15);  // past half of the 0.6 s fade
    EXPECT_FALSE(b->myCollider->enabled());
    // Now about 0.75 s after the fade began, longer than its 0.6 s, so the bullet itself must be
    // gone.
    host.Advance(0.35);
    EXPECT_FALSE(b.Alive());
}

TEST_F(ObstaclesTest, BulletFlyingOffScreenIsRemoved) {
    // A life of 10 s keeps the fade out of this test: a bullet gone after 2 s can only have been
    // removed for leaving the view. At speed 6 it is near y = -6 after the first second.
    GameObject* set = Item({{"kind", "bullet"}, {"x", 0}, {"y", 0}, {"speed", 6}, {"life", 10}});
    Ref<Bullet> b = set->GetComponentInChildren<Bullet>();
    Ball({0, -30});
    host.Advance(1.0);  // off the bottom of the view by now
    ASSERT_TRUE(b.Alive());
    EXPECT_LT(b->transform()->position().y, -5.5f);
    host.Advance(1.0);
    EXPECT_FALSE(b.Alive());
}

TEST_F(ObstaclesTest, DestroyInvisibleSparesWhatComesBack) {
    auto make = [&](Vec2 at) {
        GameObject* go = Build([&](Scene& s, Transform*) {
            GameObject* o = s.CreateGameObject("thing");
            o->transform()->SetPosition(Vec3(at, 0));
            o->AddComponent<SpriteRenderer>(nullptr)->SetSize({0.5f, 0.5f});
            o->AddComponent<DestroyInvisible>()->timeToDestroy = 1;
            return o;
        });
        return Ref<GameObject>(go);
    };
    // Two identical objects, of which one returns to view before its second is up and the other
    // stays away.
    Ref<GameObject> back = make({-1, 0}), gone = make({1, 0});
    // Both spend two frames in view before they are moved out of it.
    host.Step(2);
    back->transform()->SetPosition({-1, 20, 0});
    gone->transform()->SetPosition({1, 20, 0});
    host.Advance(0.6);
    EXPECT_TRUE(gone.Alive());
    back->transform()->SetPosition({-1, 0, 0});
    // The absent object has now been out of view for 1.2 s, over its limit of 1 s. The other was
    // away for 0.6 s, and the further second below would expose a countdown that kept running
    // after its return.
    host.Advance(0.6);
    EXPECT_FALSE(gone.Alive());
    host.Advance(1.0);
    EXPECT_TRUE(back.Alive());
}

TEST_F(ObstaclesTest, WaveRidesTheSine) {
    GameObject* set =
        Item({{"kind", "wave"}, {"y", 1}, {"count", 3}, {"spacing", 1.5}, {"f2", 1.3}, {"lock", 40}});
    auto* wave = set->GetComponentInChildren<Wave>();
    host.Advance(0.7);
    // The lock angle enters the wave as the sine of half of it: 40 degrees gives sin(20°), about
    // 0.342. The factor on position and time is then 1.3 * (0.342 + pi), about 4.53.
    const float q = std::sin(40 * kDeg2Rad / 2);
    // Height is computed from each thing's own current x, so the check needs no assumption about
    // how they are spaced or have moved sideways.
    for (const Ref<Transform>& t : wave->lineThings) {
        const Vec3 p = t->position();
        const float expect = 1 + 0.2f * std::sin(1.3f * (q + kPi) *
                                                 (wave->offsetPosition.x - p.x + static_cast<float>(now())));
        EXPECT_NEAR(p.y, expect, 1e-3f);
    }
}

TEST_F(ObstaclesTest, PointGroupFormsTheShapeThenItsStarsCount) {
    GameObject* set = Item({{"kind", "points"},
                            {"x", 0},
                            {"y", 0},
                            {"points", {{-0.3, 0}, {0.3, 0}, {0, 0.3}}},
                            {"other", {{-1.5, 1}, {1.5, 1}, {0, 2}}},
                            {"trigger", {-2, 5.4, 0.4}},
                            {"lerp", "Time"},
                            {"moveTime", 1.5}});
    auto* group = set->GetComponentInChildren<PointsInOut>();
    ASSERT_EQ(group->pointSimples.size(), 3u);
    host.Step();
    EXPECT_TRUE(group->pointSimples[0]->star.get() == nullptr);
    Ball({0, -2.8f}, {0, 4});  // through the trigger at y = -2
    // The step limit turns a trigger that never fires into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 30 && !group->pointSimples[0]->moving; ++i) host.Step();
    ASSERT_TRUE(group->pointSimples[0]->moving);
    Ball({0, -50});
    Star* first = group->pointSimples[2]->star.get();
    ASSERT_NE(first, nullptr);
    // The star exists from the start of the move but stays inactive until its point arrives, which
    // is why the ball cannot collect it on the way.
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
    // The ball crosses a point's star on its way: nothing is collected before it arrives.
    Ball(group->pointSimples[2]->transform()->position().xy());
    host.Step(2);
    Ball({0, -50});
    EXPECT_FALSE(first->triggered);
    // Still short of the 1.5 s move time, while the 0.25 s after it goes past. In Time mode the
    // points arrive together although their distances differ, about 1.56 for the first and 1.7 for
    // the third.
    host.Advance(1.3);
    for (const Ref<PointSimple>& p : group->pointSimples) EXPECT_TRUE(p->moving);
    host.Advance(0.25);
    const Vec2 targets[] = {{-1.5f, 1}, {1.5f, 1}, {0, 2}};
    for (size_t i = 0; i < 3; ++i) {
        PointSimple* p = group->pointSimples[i].get();
        EXPECT_FALSE(p->moving);
        EXPECT_NEAR(p->transform()->position().x, targets[i].x, 1e-4f);
        EXPECT_NEAR(p->transform()->position().y, targets[i].y, 1e-4f);
        EXPECT_TRUE(p->star->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(p->star->maxAlfa, group->starMaxAlfa);
    }
    // Climbs along x = 0, where the third star waits at y = 2. The other two are 1.5 to either
    // side, so the score must be exactly 1.
    Ball({0, 1.2f}, {0, 4});
    for (int i = 0; i < 120 && score->scoreFromStars == 0; ++i) host.Step();
    EXPECT_EQ(score->scoreFromStars, 1);
}

TEST_F(ObstaclesTest, SpeedBasedPointsTakeTheirOwnTime) {
    GameObject* set = Item({{"kind", "points"},
                            {"points", {{0, 0}, {0.5, 0}}},
                            {"other", {{0, 1}, {0.5, 3}}},
                            {"lerp", "Speed"},
                            {"speed", 2}});
    auto* group = set->GetComponentInChildren<PointsInOut>();
    host.Step();
    // Starts the move directly, without a trigger or a ball.
    group->MovePoints();
    const double start = now();
    // -1 means not arrived yet. A point that never arrives keeps it and fails the time check
    // below.
    double arrived[2] = {-1, -1};
    // Stamps each point at the first step that finds it stopped. The slowest allowed speed is 2 -
    // 1.2 = 0.8, which needs 3 / 0.8 = 3.75 s for the longer path.
    for (int f = 0; f < 600 && (arrived[0] < 0 || arrived[1] < 0); ++f) {
        host.Step();
        for (int i = 0; i < 2; ++i)
            if (arrived[i] < 0 && !group->pointSimples[static_cast<size_t>(i)]->moving)
                arrived[i] = now() - start;
    }
    const float dists[] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        PointSimple* p = group->pointSimples[static_cast<size_t>(i)].get();
        // Its own speed: 2 give or take 10-20 % of the previous speed (6).
        EXPECT_GE(std::fabs(p->speed - 2), 0.6f - 1e-4f);
        EXPECT_LE(std::fabs(p->speed - 2), 1.2f + 1e-4f);
        EXPECT_NEAR(arrived[i], dists[i] / p->speed, 2.0 / 60) << i;
    }
}

TEST_F(ObstaclesTest, AuthoringToolsPlacePointsAndColourHazards) {
    GameObject* makerGo = Build([](Scene& sc, Transform* p) { return sc.CreateGameObject("maker", p); });
    // The maker is moved and turned so that world and local coordinates differ. Taken as local,
    // (2, 3) would land at x = 1 + 2cos30° - 3sin30°, about 1.23, instead of the 2 expected below.
    makerGo->transform()->SetPosition({1, 1, 0});
    makerGo->transform()->SetRotation(30);
    auto* maker = makerGo->AddComponent<PointMaker>();
    maker->pointPrefab = [](Scene& sc, Transform* p) { return sc.CreateGameObject("point", p); };
    maker->AddPoint({2, 3});
    maker->AddPoint({-1, 0});
    ASSERT_EQ(maker->pointObjects.size(), 2u);
    EXPECT_EQ(maker->pointObjects[0]->transform()->parent(), makerGo->transform());
    EXPECT_NEAR(maker->pointObjects[0]->transform()->position().x, 2, 1e-4f);
    EXPECT_NEAR(maker->pointObjects[0]->transform()->rotation(), 0, 1e-4f);
    Ref<GameObject> last = maker->pointObjects[1];
    maker->RemoveLast();
    host.Step();
    EXPECT_FALSE(last.Alive());
    EXPECT_EQ(maker->pointObjects.size(), 1u);

    GameObject* set = Item({{"kind", "virus"}, {"x", 0}, {"y", 0}});
    auto* changer = set->AddComponent<VIrusColorChanger>();
    changer->spriteRenderers.push_back(set->GetComponentInChildren<SpriteRenderer>());
    // With a single candidate colour the outcome is known in advance: green.
    changer->colorPorbs = {{{0, 1, 0, 1}, 0.9f}};
    changer->Color(true);
    EXPECT_EQ(changer->spriteRenderers[0]->color(), (Color{0, 1, 0, 1}));
}

TEST_F(ObstaclesTest, SetLeavingTheVisibilityZoneIsDestroyed) {
    GameObject* zone = Build([](Scene& sc, Transform* p) {
        GameObject* z = sc.CreateGameObject("visibilityZone", p);
        z->SetTag("visibilityZone");
        z->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = z->AddComponent<BoxCollider2D>();
        c->SetSize({6, 14});
        c->SetIsTrigger(true);
        return z;
    });
    Ref<GameObject> set = host.scene().Instantiate(ObstacleCatalogue::ColorPickupSet()->build);
    set->transform()->SetPosition({0, 2, 0});
    ASSERT_NE(set->GetComponent<ObstacleSet>(), nullptr);
    // Lets physics register the overlap first, since leaving the zone presupposes having been
    // inside it.
    host.Step(3);
    // The zone is 14 high, so it now spans y from -1 to 13 and still holds the set at y = 2.
    // Centred on 20 it begins at 13, clear of the set.
    zone->transform()->SetPosition({0, 6, 0});  // still overlapping
    host.Step(3);
    EXPECT_TRUE(set.Alive());
    zone->transform()->SetPosition({0, 20, 0});
    host.Step(3);
    EXPECT_FALSE(set.Alive());
}

TEST_F(ObstaclesTest, WholeCatalogueRunsWithABallThrough) {
    auto* lists = Build([](Scene& sc, Transform* p) {
                      return sc.CreateGameObject("catalogue", p);
                  })->AddComponent<ObstacleSetsLists>();
    const auto result =
        ObstacleCatalogue::LoadInto(*lists, ObstacleCatalogue::DefaultFolder(host.paths().AssetDir()));
    ASSERT_TRUE(result.errors.empty());
    // Every set side by side in its own lane, the ball climbing through the middle one.
    float x = 0;
    // Held as Ref so that a set destroyed during the run can still be counted as missing.
    std::vector<Ref<GameObject>> sets;
    for (const auto& [name, t] : result.sets) {
        GameObject* go = host.scene().Instantiate(t->build);
        go->transform()->SetPosition({x, 0, 0});
        sets.push_back(go);
        x += 8;
    }
    Ball({0, -3}, {0.4f, 4});
    host.Advance(6);
    int alive = 0;
    for (const Ref<GameObject>& s : sets) alive += s.Alive() ? 1 : 0;
    EXPECT_EQ(alive, static_cast<int>(sets.size()));  // nothing takes a set down but the visibility zone
}

}  // namespace
}  // namespace tv::test
