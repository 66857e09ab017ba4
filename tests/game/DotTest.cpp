/*
 * Checks the ball's health from two sides: how collected stars change its colours and level, and
 * how spikes take levels away until the game ends. The colour cases use a ball built by hand, with
 * one colour and one sprite per level, and read the level back from what the renderers show. The
 * spike cases run in a played level, because they need real trigger contacts and timers.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "game/GameSceneFixture.h"
#include "session/Dot.h"

namespace tv::test {

namespace {
// Makes an opaque white square. Its look doesn't matter, since BodyIndex compares sprite pointers
// and just needs a separate object for each level.
std::shared_ptr<Sprite> MakeSprite(int px) {
    std::vector<uint8_t> rgba(static_cast<size_t>(px * px * 4), 255);
    return Sprite::Create(Texture::FromPixels(px, px, rgba.data()), {}, {0.5f, 0.5f}, 100);
}
}  // namespace

class DotColourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = host.scene();
        s.BeginBuild();
        GameObject* go = s.CreateGameObject("dot");
        trail = go->AddComponent<TrailRenderer>();
        dot = go->AddComponent<Dot>();
        GameObject* visual = s.CreateGameObject("visual", go->transform());
        sprite = visual->AddComponent<SpriteRenderer>();
        dot->myTrailRenderer = trail;
        dot->mySpriteRenderer = sprite;
        dot->stepToColor = 5;
        for (int i = 0; i < 4; ++i) {
            dot->colors.push_back(Color(0.1f * static_cast<float>(i + 1), 0, 0, 1));
            dot->levelSprites.push_back(MakeSprite(20 + 10 * i));
        }
        dot->maxHealth = 4;
        s.EndBuild();
        // Init comes last, once the colours, sprites and maximum health it may need are in place.
        dot->Init();
    }
    int BodyIndex() const {
        for (size_t i = 0; i < dot->levelSprites.size(); ++i)
            if (sprite->sprite() == dot->levelSprites[i]) return static_cast<int>(i);
        return -1;
    }
    // The trail shows the level's colour at alpha 0.7, so the same alpha is applied before
    // comparing. -1 means that no level matches.
    int TailIndex() const {
        for (size_t i = 0; i < dot->colors.size(); ++i)
            if (trail->startColor() == dot->colors[i].WithAlpha(0.7f)) return static_cast<int>(i);
        return -1;
    }
    TestHost host;
    Dot* dot = nullptr;
    TrailRenderer* trail = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(DotColourTest, StarsMoveTheTailHalfAStepBeforeTheBody) {
    // With a step of 5 stars, the tail moves on at 5, 15 and 25 and the body at 10, 20 and 30.
    // Star counts are running totals, so the rows must be in ascending order.
    struct Step {
        int stars;
        int tail, body, health;
    } steps[] = {{4, 0, 0, 1}, {5, 1, 0, 1}, {10, 1, 1, 2}, {15, 2, 1, 2}, {20, 2, 2, 3}, {30, 3, 3, 4}, {40, 3, 3, 4}};
    int collected = 0;
    for (const Step& s : steps) {
        while (collected < s.stars) {
            dot->StarCollected();
            ++collected;
        }
        EXPECT_EQ(TailIndex(), s.tail) << s.stars;
        EXPECT_EQ(BodyIndex(), s.body) << s.stars;
        EXPECT_EQ(dot->health, s.health) << s.stars;
    }
    EXPECT_EQ(dot->healthColorStars, (2 * 4 - 2) * 5);  // capped at the top colour
}

TEST_F(DotColourTest, AddHealthSetsTheStarCountOfTheLevel) {
    dot->AddHealth(3, false);
    EXPECT_EQ(dot->health, 4);
    // Level 4 begins at (2 * 4 - 2) * 5 = 30 stars, and one more step gives the 35 below.
    EXPECT_EQ(dot->healthColorStars, 30);
    EXPECT_EQ(dot->nextStarReach, 35);
    EXPECT_EQ(BodyIndex(), 3);
    EXPECT_TRUE(dot->HealthIsMax());
}

// Spikes through the real physics: trigger colliders tagged "Spike".
class DotSpikeTest : public GameSceneTest {
protected:
    // Puts a spike on the ball long enough for a contact, then removes it, so that another call
    // makes a new contact.
    void SpikeAtBall() {
        host.scene().BeginBuild();
        GameObject* spike = host.scene().CreateGameObject("spike");
        spike->SetTag("Spike");
        spike->transform()->SetPosition(dot()->transform()->position());
        auto* box = spike->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1});
        host.scene().EndBuild();
        host.Step(3);
        Destroy(spike);
        host.Step(3);
    }
};

TEST_F(DotSpikeTest, TwoQuickHitsCostOneLevelAndTheLastHitEndsTheGameOnce) {
    Play(1);
    mover()->StopCameraMovement();
    Aim(90, 0.05f);
    dot()->AddHealth(1, false);
    ASSERT_EQ(dot()->health, 2);
    SpikeAtBall();
    EXPECT_EQ(dot()->health, 1);
    EXPECT_TRUE(dot()->invinsibleAfterHit);
    // This hit falls within the invincible time after the first, so it costs nothing.
    SpikeAtBall();
    EXPECT_EQ(dot()->health, 1);
    host.Advance(dot()->hitInvinsibilityTimeout + 0.1);
    EXPECT_FALSE(dot()->invinsibleAfterHit);
    int deaths = 0;
    auto conn = dot()->SubscribeToOnDotDied(nullptr, [&] { ++deaths; });
    SpikeAtBall();
    ASSERT_TRUE(Dot::Instance);
    EXPECT_FALSE(dot()->gameObject()->activeSelf());  // vanished
    EXPECT_FLOAT_EQ(dot()->gameOverDelay, 1.3f);
    // The ball vanishes at once, but its death is announced 1.3 seconds later. The frames run by
    // SpikeAtBall add at most 0.1 seconds, so 1.1 is still too early and another 0.3 is enough.
    host.Advance(1.1);
    EXPECT_EQ(deaths, 0);
    host.Advance(0.3);
    EXPECT_EQ(deaths, 1);
    host.Advance(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(driver()->dotDied);
}

TEST_F(GameSceneTest, AHiddenBallNeverDies) {
    Play(1);
    // Cases that only draw lines rely on this: they hide the ball so that the level can't end
    // meanwhile.
    dot()->Hide();
    host.Advance(5);
    ASSERT_TRUE(Dot::Instance);
    EXPECT_FALSE(dot()->dead);
}

}  // namespace tv::test
