/*
 * Drives the ball into stars and colour pickups and checks what each reports, when, and how often.
 * A touched star chases the ball and scores on arrival; a touched pickup reports to its manager,
 * flies to an indicator and is then destroyed. FakeColorTargets stands in for that manager and
 * logs the calls in order. Group colouring is checked separately, through the state left once a
 * scene build ends.
 */
#include <map>

#include "content/PlayfieldFixture.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/stars/ColorCollectable.h"
#include "playfield/stars/ColorPickupReceiver.h"
#include "playfield/stars/Star.h"
#include "playfield/stars/StarGroupRandomColorer.h"

namespace tv::test {
namespace {

class StarsTest : public PlayfieldTest {
protected:
    Star* MakeStar(Vec2 at, bool bad = false) {
        GameObject* go =
            Build([&](Scene& s, Transform* p) { return SetItemBuilder::MakeStar(s, p, at, bad); });
        return go->GetComponent<Star>();
    }
};

TEST_F(StarsTest, TouchedStarChasesTheBallAndCountsOnce) {
    Ref<Star> star = MakeStar({0, 0});
    Ball({0, -1.2f}, {0, 4});
    // The limit of 60 steps turns a star that never triggers into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 60 && !star->triggered; ++i) host.Step();
    ASSERT_TRUE(star->triggered);
    EXPECT_EQ(score->scoreFromStars, 0);  // the touch only arms the chase
    // The ball leaves and comes back through the star before it has caught up.
    Ball({0, -4}, {});
    host.Step(3);
    Ball(star->transform()->position().xy(), {});
    host.Step(2);
    Ball({0, -4}, {});
    for (int i = 0; i < 240 && !star->reachedTarget; ++i) host.Step();
    ASSERT_TRUE(star->reachedTarget);
    // On arrival the star is attached to the ball, so from here on it moves with it.
    EXPECT_EQ(star->transform()->parent(), dot->transform());
    host.Advance(0.6);
    EXPECT_FALSE(star.Alive());
    EXPECT_EQ(score->scoreFromStars, 1);
}

TEST_F(StarsTest, ChaseMultiplierSwitchesWhenCloseOrLate) {
    // The third value is the multiplier expected right after the touch. At 0.3 the star is close
    // enough to switch at once, to 1.5 or to 0.8 for a bad one; at 0.45 it triggers but keeps 0.6,
    // so the switching distance lies between the two.
    const struct {
        bool bad;
        float distance;
        float expected;
    } cases[] = {{false, 0.3f, 1.5f}, {true, 0.3f, 0.8f}, {false, 0.45f, 0.6f}, {true, 0.45f, 0.6f}};
    float x = -20;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bad " << c.bad << " distance " << c.distance);
        Star* star = MakeStar({x, 0}, c.bad);
        star->lerpScale = false;  // keep the trigger radius steady
        star->speedMultiplier = 0.6f;
        star->timeTillMultiply = 0.5f;
        host.Step();
        Ball({x, -c.distance});
        for (int i = 0; i < 3 && !star->triggered; ++i) host.Step();  // not every frame has a physics step
        ASSERT_TRUE(star->triggered);
        EXPECT_FLOAT_EQ(star->speedMultiplier, c.expected);
        if (c.expected == 0.6f) {
            // Without coming close it switches once timeTillMultiply has passed.
            star->transform()->SetPosition({x + 3, 0, 0});
            // Slightly more than the 0.5 s of timeTillMultiply, so the switch must come from the
            // time and not from the distance.
            host.Advance(0.55);
            EXPECT_FLOAT_EQ(star->speedMultiplier, c.bad ? 0.8f : 1.5f);
        }
        Ball({0, -50});
        host.Step(2);
        // Eight units between cases keep the ball away from stars left over from earlier ones.
        x += 8;
    }
}

TEST_F(StarsTest, ZeroFallingLegBecomesATenthOfASecond) {
    Star* star = MakeStar({3, 3});
    // Set before the step, because the correction is made while the host steps and not on
    // assignment.
    star->timeToColorMin = 0;
    host.Step();
    EXPECT_FLOAT_EQ(star->timeToColorMin, 0.1f);
}

TEST_F(StarsTest, GroupColouringEqualisesTheProbabilities) {
    constexpr int kStars = 400;
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    Scene& s = host.scene();
    s.BeginBuild();
    GameObject* group = s.CreateGameObject("group");
    auto* colorer = group->AddComponent<StarGroupRandomColorer>();
    // The weights are uneven on purpose: four entries must end up at 1 / 4 each, whatever was
    // entered.
    colorer->colorPorbs = {{colors[0], 0.7f}, {colors[1], 0.1f}, {colors[2], 0.1f}, {colors[3], 0.1f}};
    std::vector<Star*> stars;
    for (int i = 0; i < kStars; ++i) {
        stars.push_back(
            SetItemBuilder::MakeStar(s, group->transform(), {0, 30}, false)->GetComponent<Star>());
        colorer->myStars.push_back(stars.back());
    }
    // Ending the build lets the colourer run, so its list of stars and its colours have to be
    // filled before this line. The checks below need no step.
    s.EndBuild();
    for (const ColorWithProb& c : colorer->colorPorbs) EXPECT_FLOAT_EQ(c.probability, 0.25f);
    // These are running sums, and quarters are exact in binary, so comparing floats for equality
    // works. A pick of 0.6 lies above 0.5 and below 0.75 and gives entry 2; 1.5 lies beyond the
    // last sum and falls back to entry 0.
    EXPECT_EQ(colorer->percentages, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(colorer->PickEntry(0.6f), 2u);
    EXPECT_EQ(colorer->PickEntry(1.5f), 0u);
    std::map<int, int> counts;
    for (Star* st : stars)
        for (int k = 0; k < 4; ++k)
            if (st->mySpriteRenderer->color() == colors[k]) ++counts[k];
    for (int k = 0; k < 4; ++k) {
        // About 100 stars per colour are expected. The standard deviation is sqrt(400 * 0.25 *
        // 0.75), about 8.7, so a margin of 45 is more than five deviations and chance failures are
        // very rare.
        EXPECT_GT(counts[k], kStars / 4 - 45) << k;
        EXPECT_LT(counts[k], kStars / 4 + 45) << k;
    }

    // An empty list leaves the stars as they were.
    s.BeginBuild();
    auto* empty = s.CreateGameObject("empty")->AddComponent<StarGroupRandomColorer>();
    empty->myStars.push_back(stars[0]);
    const Color before = stars[0]->mySpriteRenderer->color();
    s.EndBuild();
    EXPECT_EQ(stars[0]->mySpriteRenderer->color(), before);
}

/// Records what pickups report.
class FakeColorTargets : public Behaviour, public ColorPickupReceiver {
public:
    // The order is kept, so comparing the whole list also catches repeated, missing or misplaced
    // reports.
    std::vector<std::string> calls;
    Ref<Transform> indicator;
    void SetColorCollected(int i) override { calls.push_back("collected " + std::to_string(i)); }
    Transform* GetIndicator(int) override { return indicator.get(); }
    void SetIndicFilled(int i) override { calls.push_back("filled " + std::to_string(i)); }
    void SetCCDestroyed(int i) override { calls.push_back("destroyed " + std::to_string(i)); }
};

class PickupTest : public StarsTest {
protected:
    ColorCollectable* MakePickup(Vec2 at, int index) {
        // The manager is created on first use and shared by later pickups of the same test.
        if (!targets) {
            targets = host.scene().CreateGameObject("targets")->AddComponent<FakeColorTargets>();
            targets->indicator = host.scene().CreateGameObject("indicator")->transform();
            targets->indicator->SetPosition({2, 4, 0});
        }
        GameObject* go =
            Build([&](Scene& s, Transform* p) { return SetItemBuilder::MakeColorPickup(s, p, at); });
        auto* cc = go->GetComponent<ColorCollectable>();
        // The manager has to be attached before the ball arrives, since a pickup without one
        // cannot be collected.
        cc->SetColorManager(targets);
        cc->SetIndex(index);
        cc->SetColor({0.2f, 0.6f, 1, 1});
        return cc;
    }
    FakeColorTargets* targets = nullptr;
};

TEST_F(PickupTest, TouchedPickupReportsOnceFliesInAndIsDestroyed) {
    Ref<ColorCollectable> cc = MakePickup({0, 0}, 3);
    host.Step();
    Ball({0, -1}, {0, 4});
    for (int i = 0; i < 60 && !cc->collected; ++i) host.Step();
    ASSERT_TRUE(cc->collected);
    EXPECT_EQ(targets->calls, (std::vector<std::string>{"collected 3"}));
    // A second touch reports nothing new.
    Ball({0, -3});
    host.Step(2);
    Ball(cc->transform()->position().xy());  // and the ball waits there
    host.Step(2);
    EXPECT_EQ(targets->calls.size(), 1u);
    // One second is enough for the flight but not for the whole sequence, so the pickup must still
    // exist here.
    host.Advance(1.0);
    ASSERT_TRUE(cc.Alive());
    // It has flown to the indicator and sits on it while it scales in.
    EXPECT_NEAR(cc->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(cc->transform()->position().y, 4.0f, 1e-3f);
    host.Advance(2.5);
    EXPECT_FALSE(cc.Alive());
    EXPECT_EQ(targets->calls, (std::vector<std::string>{"collected 3", "filled 3", "destroyed 3"}));
}

TEST_F(PickupTest, PickupLeavingTheViewUntouchedIsReportedDestroyed) {
    Ref<ColorCollectable> cc = MakePickup({0, 2}, 1);
    host.Step(2);
    // The view is 10 units tall, so centred on 20 it spans 15 to 25 and leaves the pickup at
    // height 2 behind. The camera's depth is kept.
    camera->transform()->SetPosition({0, 20, camera->transform()->position().z});
    host.Step(2);
    EXPECT_FALSE(cc.Alive());
    EXPECT_EQ(targets->calls, (std::vector<std::string>{"destroyed 1"}));
}

TEST_F(PickupTest, PickupWithoutManagerCannotBeCollected) {
    // Built directly, because MakePickup would attach a manager.
    GameObject* go = Build([&](Scene& s, Transform* p) {
        return SetItemBuilder::MakeColorPickup(s, p, {0, 0});
    });
    auto* cc = go->GetComponent<ColorCollectable>();
    Ball({0, -1}, {0, 4});
    // At 4 units a second the ball would cover 2 units, from -1 past the pickup at 0, so it has
    // time to touch it.
    host.Advance(0.5);
    EXPECT_FALSE(cc->collected);
}

}  // namespace
}  // namespace tv::test
