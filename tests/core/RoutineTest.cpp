/*
 * Checks when routines resume, and that they stop with their owner. A Waiter or SelfStopper is put
 * on an object in the fixture's scene, StartRoutine runs its body up to the first await, and
 * Step() then advances the engine in frames of 1/60 s. The bodies leave their traces in fields, as
 * times, a list of names or a counter, which the tests read between steps.
 */
#include "CoreFixture.h"

namespace tv::test {
namespace {

using Routines = CoreFixture;

class Waiter : public Behaviour {
public:
    // Negative means not resumed yet, which the tests tell apart from a real time of zero or more.
    double resumedAtReal = -1;
    double realtimeResumedAtReal = -1;
    std::vector<std::string> order;
    Routine ScaledWait() {
        co_await WaitForSeconds(1.0f);
        resumedAtReal = time().unscaledTime;
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime(1.0f);
        realtimeResumedAtReal = time().unscaledTime;
    }
    // The flag is shared between the test and the coroutine, so the test can release WaitUntil
    // from outside.
    Routine Steps(std::shared_ptr<bool> flag) {
        order.push_back("begin");  // runs at once, up to the first await
        co_await NextFrame();
        order.push_back("next");
        co_await WaitUntil([flag] { return *flag; });
        order.push_back("until");
        co_await Child();
        order.push_back("after-child");
        co_await EndOfFrame();
        order.push_back("eof");
    }
    Routine Child() {
        order.push_back("child");
        co_await NextFrame();
        order.push_back("child-done");
    }
};

TEST_F(Routines, ScaledWaitFollowsTimeScaleRealtimeWaitDoesNot) {
    engine.time().timeScale = 0.5f;
    auto* w = scene().CreateGameObject("w")->AddComponent<Waiter>();
    double start = engine.time().unscaledTime;
    w->StartRoutine(w->ScaledWait());
    w->StartRoutine(w->RealWait());
    Step(200);  // 3.33 s real
    ASSERT_GE(w->resumedAtReal, 0);
    ASSERT_GE(w->realtimeResumedAtReal, 0);
    // One scaled second at timeScale 0.5 takes 1 / 0.5 = 2 real seconds; the tolerance is one
    // frame plus rounding.
    EXPECT_NEAR(w->resumedAtReal - start, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(w->realtimeResumedAtReal - start, 1.0, 1.0 / 60.0 + 1e-6);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaits) {
    engine.time().timeScale = 0;
    auto* w = scene().CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->ScaledWait());
    w->StartRoutine(w->RealWait());
    Step(120);
    EXPECT_LT(w->resumedAtReal, 0);
    EXPECT_GE(w->realtimeResumedAtReal, 0);
    engine.time().timeScale = 1;
    // One second is 60 frames; the extra one absorbs rounding in the summed frame times.
    Step(61);
    EXPECT_GE(w->resumedAtReal, 0);
}

TEST_F(Routines, AwaitKindsResumeInOrder) {
    auto* w = scene().CreateGameObject("w")->AddComponent<Waiter>();
    auto flag = std::make_shared<bool>(false);
    w->StartRoutine(w->Steps(flag));
    EXPECT_EQ(w->order, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(w->order.back(), "next");
    Step(3);
    EXPECT_EQ(w->order.back(), "next");
    *flag = true;
    Step();
    // A single frame passes the wait, records "until" and enters Child, which runs at once up to
    // its own NextFrame.
    EXPECT_EQ(w->order.back(), "child");
    Step(3);
    EXPECT_EQ(w->order, (std::vector<std::string>{"begin", "next", "until", "child", "child-done", "after-child", "eof"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

class SelfStopper : public Behaviour {
public:
    int steps = 0;
    Routine Run() {
        for (;;) {
            ++steps;
            // SetActive returns into this body, which still runs on to the co_await; steps stays
            // at 3 because nothing resumes it from there.
            if (steps == 3) gameObject()->SetActive(false);  // cancels this very routine
            co_await NextFrame();
        }
    }
};

TEST_F(Routines, RoutineThatDeactivatesItsOwnerEndsSafely) {
    auto* s = scene().CreateGameObject("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Step(10);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    GameObject* go = scene().CreateGameObject("off");
    auto* w = go->AddComponent<Waiter>();
    go->SetActive(false);
    auto flag = std::make_shared<bool>(false);
    EXPECT_FALSE(w->StartRoutine(w->Steps(flag)));
    // An empty order shows that the body did not even reach "begin", which a started routine
    // records at once.
    EXPECT_TRUE(w->order.empty());
}

}  // namespace
}  // namespace tv::test
