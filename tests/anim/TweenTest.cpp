/*
 * Checks single tweens from creation to end: exact final values, scaled and real time, delays,
 * loops, pausing, and the ways a tween can be killed. Each test makes tweens on the fixture's
 * manager, moves time with Step or Advance, and reads what the setters and the OnUpdate and
 * OnComplete callbacks left in locals or objects. Final values are often compared with EXPECT_EQ
 * because a tween must land on its end value without rounding error.
 */
#include "AnimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tv::test {
namespace {

using Tweens = AnimFixture;

// The end colour is worked out from t's colour at the time of the call, so set the starting colour
// first. Passing t as the target ties the tween to its object's life.
Tween Fade(TweenManager& tm, Tinted* t, float alpha, float seconds) {
    return tm.To<Color>(
        t, [t] { return t->color; }, [t](Color c) { t->color = c; }, t->color.WithAlpha(alpha), seconds);
}

TEST_F(Tweens, FadeReachesExactlyZeroAtItsEndAndStopsWithScaledTime) {
    auto* scaled = Make("scaled")->AddComponent<Tinted>();
    auto* real = Make("real")->AddComponent<Tinted>();
    scaled->color = real->color = Color(0.2f, 0.4f, 0.6f, 0.7f);
    Fade(tweens, scaled, 0, 3).SetEase(Ease::Linear);
    // SetUpdate(true) puts this fade on real time, while the other one follows timeScale.
    Fade(tweens, real, 0, 3).SetEase(Ease::Linear).SetUpdate(true);

    Step(60);  // 1 s
    EXPECT_NEAR(scaled->color.a, 0.7f * 2 / 3, 1e-4f);
    engine.time().timeScale = 0;
    float frozen = scaled->color.a;
    Step(60);  // the scaled fade stands still, the real-time one goes on
    EXPECT_EQ(scaled->color.a, frozen);
    // Two of the three real seconds are gone, leaving a third of the starting alpha.
    EXPECT_NEAR(real->color.a, 0.7f / 3, 1e-4f);
    engine.time().timeScale = 1;

    Step(60);  // 2 s of scaled time: the real-time fade is done
    EXPECT_EQ(real->color.a, 0.0f);
    Step(59);
    // Scaled time is at frame 179 of 180, where alpha is 0.7 / 180, about 0.004. A fade ending one
    // frame early would fail here.
    EXPECT_GT(scaled->color.a, 0.0f);
    Step(1);  // 3 s of scaled time
    EXPECT_EQ(scaled->color.a, 0.0f);
    EXPECT_EQ(scaled->color.r, 0.2f);  // the other channels are untouched, bit for bit
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, ShakeComesBackExactlyToWhereItStarted) {
    struct Case {
        float duration, strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    const Case cases[] = {{1, 0.1f, 20, 10, true}, {0.37f, 2, 7, 90, false}, {0.05f, 1, 50, 180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // A fixed seed gives the same shake on each run.
        engine.random().Seed(1234);
        Transform* parent = Make("mover")->transform();
        Transform* cam = Make("camera")->transform();
        cam->SetParent(parent);
        // The parent stands away from the origin, so a shake that mixed up world and local
        // positions would not come back to start.
        parent->SetPosition({3, 100.25f, 0});
        const Vec3 start{0.1f, -0.7f, -10};
        cam->SetLocalPosition(start);
        int completed = 0;
        float farthest = 0;
        tweens.ShakePosition(cam, c.duration, c.strength, c.vibrato, c.randomness, false, c.fadeOut)
            .OnUpdate([&] { farthest = std::max(farthest, (cam->localPosition() - start).Length()); })
            .OnComplete([&] { ++completed; });
        // 200 frames are over 3 s and the longest shake lasts 1 s, so a completion that never
        // comes fails the check below and cannot hang the test.
        for (int i = 0; i < 200 && completed == 0; ++i) Step();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(cam->localPosition(), start);
        // Without this, a shake that never moved the camera would pass as well.
        EXPECT_GT(farthest, 0.0f);
        // The offset may not exceed the strength; the small factor allows for rounding.
        EXPECT_LE(farthest, c.strength * 1.0001f);
        Step(3);
        EXPECT_EQ(cam->localPosition(), start);
    }
}

TEST_F(Tweens, TargetDestroyedMidwayEndsTheTweenWithoutAnotherCall) {
    auto* go = Make("star");
    auto* tint = go->AddComponent<Tinted>();
    int updates = 0, completes = 0;
    // The lambdas use the raw pointer on purpose: a call after the object is freed would be caught by ASan.
    Tween t = Fade(tweens, tint, 0, 1)
                  .OnUpdate([&, tint] { updates += tint->color.a >= 0 ? 1 : 0; })
                  .OnComplete([&] { ++completes; });
    Tween scale = tweens.Scale(go->transform(), 0.2f, 1).OnComplete([&] { ++completes; });
    Step(10);
    EXPECT_EQ(updates, 10);
    Destroy(go);
    Step();  // the object is only asked to go: already no more calls
    EXPECT_EQ(updates, 10);
    // Twice the tweens' length, so a completion merely put off would have come by now.
    Step(120);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
    t.Kill(true);  // a dead handle is harmless
    EXPECT_EQ(completes, 0);
}

TEST_F(Tweens, OnCompleteRunsOnceWhateverTheEnding) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float endValue;
    };
    // An even number of yoyo loops ends back at the start value 0, an odd number at 10. Restart
    // loops end at 10 whatever their count.
    const Case cases[] = {{"plain", 1, LoopType::Restart, 10},
                          {"restart x3", 3, LoopType::Restart, 10},
                          {"yoyo x2", 2, LoopType::Yoyo, 0},
                          {"yoyo x3", 3, LoopType::Yoyo, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = -1;
        int done = 0;
        Tween t = tweens.Value(nullptr, 0, 10, 0.25f, [&](float x) { v = x; })
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++done; });
        // 60 frames are 1 s, longer than the longest case: 3 loops of 0.25 s.
        Step(60);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(v, c.endValue);
        EXPECT_TRUE(t.IsComplete());
        t.Kill(true);
        t.Complete();
        EXPECT_EQ(done, 1);
    }
    // Kill(true) before the end jumps there and completes once; Kill() never completes.
    float v = 0;
    int done = 0;
    Tween a = tweens.Value(nullptr, 0, 5, 10, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    Step(2);
    a.Kill(true);
    // No step lies between the kill and this check, so the jump to the end value happens inside
    // Kill itself.
    EXPECT_EQ(v, 5.0f);
    Tween b = tweens.Value(nullptr, 0, 5, 10, [&](float) {}).OnComplete([&] { ++done; });
    Step(2);
    b.Kill();
    Step(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, DelayEaseAndLoopsShapeTheValueOverTime) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        LoopType type;
        Ease ease;
        std::vector<std::pair<float, float>> at;  // seconds since start -> value
    };
    // In the delay case, 0.75 s is 0.25 s into the tween, giving 2.5. In the yoyo case, 1.25 s is
    // a quarter of the way back from 10, giving 7.5. A value of -1 means the setter has not run.
    const Case cases[] = {
        {"delay", 0.5f, 1, LoopType::Restart, Ease::Linear, {{0.25f, -1}, {0.75f, 2.5f}, {1.5f, 10}}},
        {"ease", 0, 1, LoopType::Restart, Ease::InQuad, {{0.5f, 2.5f}, {1.0f, 10}}},
        {"restart", 0, 2, LoopType::Restart, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.0f, 10}}},
        {"yoyo", 0, 2, LoopType::Yoyo, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 7.5f}, {2.0f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = -1;
        tweens.Value(nullptr, 0, 10, 1, [&](float x) { v = x; })
            .SetDelay(c.delay)
            .SetLoops(c.loops, c.type)
            .SetEase(c.ease);
        float now = 0;
        for (auto [when, expected] : c.at) {
            // Advance takes the length of a step, not a point in time, hence the difference from
            // the last check.
            tweens.Advance(when - now, when - now);
            now = when;
            EXPECT_NEAR(v, expected, 1e-4f) << "at " << when;
        }
        // The setter refers to v, which ends with this turn of the loop, so no tween may be left
        // for the next one.
        tweens.KillAll();
    }
}

TEST_F(Tweens, KillInsideOnUpdateStopsAtOnceAndSkipsKilledOnes) {
    float self = 0, other = 0;
    int selfUpdates = 0, otherUpdates = 0, completes = 0;
    // Declared ahead of first's callback, which refers to it, and filled in later. It must be
    // created after first to come later in the pass.
    Tween second;
    Tween first = tweens.Value(nullptr, 0, 1, 1, [&](float x) { self = x; });
    first.OnUpdate([&] {
        if (++selfUpdates == 3) {
            first.Kill();
            second.Kill();  // later in the same pass: must be skipped
        }
    });
    first.OnComplete([&] { ++completes; });
    second = tweens.Value(nullptr, 0, 1, 1, [&](float x) { other = x; }).OnUpdate([&] { ++otherUpdates; });
    Step(3);
    const float stopped = self;
    Step(100);
    EXPECT_EQ(selfUpdates, 3);
    // second ran after first in frames 1 and 2, and was killed in frame 3 before its turn.
    EXPECT_EQ(otherUpdates, 2);
    EXPECT_EQ(self, stopped);
    EXPECT_LT(other, 1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(first.IsActive());
}

TEST_F(Tweens, TweenMadeDuringThePassBeginsOnTheNextPass) {
    float later = -1;
    int laterUpdates = 0;
    // 0.01 s is shorter than a frame, so the call falls within the first step.
    tweens.DelayedCall(nullptr, 0.01f, [&] {
        tweens.Value(nullptr, 0, 1, 1, [&](float x) { later = x; }).SetEase(Ease::Linear).OnUpdate([&] {
            ++laterUpdates;
        });
    });
    Step();  // the delayed call fires and makes the new tween
    EXPECT_EQ(laterUpdates, 0);
    Step();
    EXPECT_EQ(laterUpdates, 1);
    // The new tween's first pass counts a whole frame, with nothing added for the rest of the
    // frame it was made in.
    EXPECT_NEAR(later, 1.0f / 60, 1e-5f);
}

TEST_F(Tweens, TransformKindsPauseAndKillByTarget) {
    Transform* t = Make("box")->transform();
    t->SetPosition({1, 1, 0});
    Tween move = tweens.Move(t, {5, 9, 0}, 0.5f);
    tweens.Scale(t, 2, 0.5f);
    tweens.LocalRotate(t, 90, 0.5f);
    Step(10);
    move.Pause();
    Vec3 held = t->position();
    Step(10);
    EXPECT_EQ(t->position(), held);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(move.IsActive());
    move.Play();
    // The move had used 10 of its 30 frames before the pause, so 40 more are enough to finish it.
    Step(40);
    EXPECT_EQ(t->position(), Vec3(5, 9, 0));
    EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(t->localRotation(), 90.0f);

    tweens.LocalMove(t, {0, 0, 0}, 1);
    tweens.Scale(t, 1, 1);
    EXPECT_TRUE(tweens.IsTweening(t));
    // Only the two new tweens count, as the three earlier ones have ended. Passing true sends both
    // to their end values at once, which the checks below see without a step.
    EXPECT_EQ(tweens.Kill(t, true), 2);
    EXPECT_FALSE(tweens.IsTweening(t));
    EXPECT_EQ(t->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace tv::test
