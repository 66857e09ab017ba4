/*
 * Checks that a Sequence plays its tweens, callbacks and gaps in timeline order, and how delays,
 * loops, destroyed targets and kills affect its children. Callbacks append to a log or write to
 * locals, which are then compared with the expected course. Time moves in 1/60 s frames through
 * Step, or in chosen lengths through Advance on the tween manager.
 */
#include "AnimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tv::test {
namespace {

using Sequences = AnimFixture;
using Log = std::vector<std::string>;

/// A 0 -> 1 value tween that logs its start and end.
Tween Logged(TweenManager& tm, Log& log, const std::string& name, float seconds, float* out = nullptr) {
    // The callbacks keep a reference to log and the raw out pointer, so both must outlive the
    // tween. With out null the value is dropped and only start and end are logged.
    return tm
        .Value(nullptr, 0, 1, seconds,
               [out](float v) {
                   if (out) *out = v;
               })
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(name + " start"); })
        .OnComplete([&log, name] { log.push_back(name + " done"); });
}

TEST_F(Sequences, ItemsRunInTimelineOrderWhetherSteppedOrJumped) {
    // B runs from 0.5 to 1 s and C joins it at 0.5 s, ending at 0.75 s, hence C's end before B's.
    // The interval then puts cb2 and the sequence's end at 1.25 s.
    const Log expected{"seq start", "A start", "A done", "cb1", "B start",
                       "C start",   "C done",  "B done", "cb2", "seq done"};
    for (bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "one long frame" : "1/60 s frames");
        Log log;
        float b = -1;
        Sequence s = tweens.CreateSequence();
        s.Append(Logged(tweens, log, "A", 0.5f))
            .AppendCallback([&] { log.push_back("cb1"); })
            .Append(Logged(tweens, log, "B", 0.5f, &b))
            .Join(Logged(tweens, log, "C", 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback([&] { log.push_back("cb2"); })
            .OnStart([&] { log.push_back("seq start"); })
            .OnComplete([&] { log.push_back("seq done"); });
        if (jump) {
            tweens.Advance(5, 5);
        } else {
            Step(45);  // 0.75 s: in the middle of B
            EXPECT_NEAR(b, 0.5f, 1e-3f);
            EXPECT_EQ(log.back(), "C done");
            Step(60);
        }
        EXPECT_EQ(log, expected);
        EXPECT_EQ(b, 1.0f);
        EXPECT_FALSE(s.IsActive());
        Step(10);
        EXPECT_EQ(log.size(), expected.size());
    }
}

TEST_F(Sequences, InsertDelayAndRestartLoopsReplayTheTimeline) {
    Log log;
    float v = -1;
    Sequence s = tweens.CreateSequence();
    // The tween fills 0.5 to 1 s, so each loop lasts 1 s, with the callback at its start. The
    // delay comes once, before the first loop.
    s.Insert(0.5f, tweens.Value(nullptr, 0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { log.push_back("top"); })
        .SetLoops(3)
        .SetDelay(1)
        .OnComplete([&] { log.push_back("done"); });
    tweens.Advance(1.25f, 1.25f);  // delay, then the gap before the tween
    // Still -1: a child's setter is not called before its place on the timeline.
    EXPECT_EQ(v, -1.0f);
    EXPECT_EQ(log, Log{"top"});
    tweens.Advance(0.5f, 0.5f);  // 0.75 into the first loop
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    tweens.Advance(0.5f, 0.5f);  // 0.25 into the second loop: the tween is back at its start
    // 2.25 s have passed in all. The new loop has written the start value again, so v does not
    // keep the 1 that ended the first loop.
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(log, (Log{"top", "top"}));
    tweens.Advance(10, 10);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(log, (Log{"top", "top", "top", "done"}));
}

TEST_F(Sequences, AChildWhoseTargetDiesEndsQuietlyWhileTheRestGoesOn) {
    auto* doomed = Make("doomed");
    Transform* keeper = Make("keeper")->transform();
    int doomedCalls = 0;
    bool done = false;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.Scale(doomed->transform(), 3, 0.5f).OnUpdate([&] { ++doomedCalls; }))
        .Join(tweens.LocalMove(keeper, {4, 0, 0}, 0.5f))
        .OnComplete([&] { done = true; });
    Step(5);
    // The count is taken before Destroy, so a single further call on the doomed transform would
    // show.
    const int before = doomedCalls;
    Destroy(doomed);
    Step(60);
    EXPECT_EQ(doomedCalls, before);
    EXPECT_TRUE(done);
    EXPECT_EQ(keeper->localPosition(), Vec3(4, 0, 0));
}

TEST_F(Sequences, KillingTheSequenceKillsItsChildren) {
    float v = 0;
    int completes = 0;
    Tween child = tweens.Value(nullptr, 0, 1, 1, [&](float x) { v = x; }).OnComplete([&] { ++completes; });
    Sequence s = tweens.CreateSequence();
    s.Append(child).OnComplete([&] { ++completes; });
    Step(10);
    s.Kill();
    // The child had 50 of its 60 frames left, so the 100 that follow would show it still running.
    const float stopped = v;
    Step(100);
    EXPECT_EQ(v, stopped);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(child.IsActive());
    // A tween can sit in one sequence only.
    Sequence other = tweens.CreateSequence();
    // The child died with its first sequence, and appending it here must not revive it.
    other.Append(child);
    EXPECT_EQ(tweens.activeCount(), 1u);  // just `other`, empty
}

}  // namespace
}  // namespace tv::test
