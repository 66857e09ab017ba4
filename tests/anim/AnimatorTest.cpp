/*
 * Builds animator controllers and clips by hand, runs them on an Animator and checks its current
 * state, the clip events fired and the values sent to bound properties. Some tests let the engine
 * tick the component at 1/60 s; others disable it and call Step themselves, so that a frame can be
 * as long as they like. The callbacks given to BindProperty and BindEvent write into locals of the
 * test. PanelController and Build prepare the panel used by the first two tests, and the later
 * ones make their own controllers.
 */
#include <algorithm>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace tv::test {
namespace {

using Animators = AnimFixture;
using Log = std::vector<std::string>;

/// The pop-up panel's controller: opens on entry, closes when "toClose" is set,
/// reopens when it is cleared again.
std::shared_ptr<AnimatorController> PanelController() {
    auto open = std::make_shared<AnimationClip>("fade1");
    open->AddTrack("alpha", {{0, 0}, {0.5f, 1}}).AddEvent(0.5f, "OpenAnimationFinished");
    auto close = std::make_shared<AnimationClip>("fade1_backwards");
    close->AddTrack("alpha", {{0, 1}, {0.5f, 0}})
        .AddEvent(0.25f, "MidEvent")
        .AddEvent(0.5f, "CloseAnimationFinished");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("toClose", false);
    // The first state added is the one the animator starts in. It has no clip, and with toClose
    // false the first step already leaves it for fade1.
    c->AddState("ENTRY");
    c->AddState("fade1", open);
    c->AddState("fade1_backwards", close);
    c->AddTransition("ENTRY", "fade1").IfNot("toClose");
    c->AddTransition("fade1", "fade1_backwards").If("toClose");
    c->AddTransition("fade1_backwards", "fade1").IfNot("toClose");
    return c;
}

// Records what the animator has sent out. An alpha of -1 means nothing was written yet, since both
// clips stay between 0 and 1.
struct Panel {
    Animator* animator = nullptr;
    float alpha = -1;
    Log events;
};

// The callbacks hold a reference to p, so it must stay alive and in place for as long as the
// animator may step.
void Build(Panel& p, GameObject* go, std::shared_ptr<AnimatorController> controller) {
    p.animator = go->AddComponent<Animator>();
    p.animator->SetController(std::move(controller));
    p.animator->BindProperty("alpha", [&p](float a) { p.alpha = a; });
    for (const char* name : {"OpenAnimationFinished", "MidEvent", "CloseAnimationFinished"})
        p.animator->BindEvent(name, [&p, name] { p.events.push_back(name); });
}

TEST_F(Animators, PanelOpensAndClosesFiringEachEventOnce) {
    Panel p;
    Build(p, Make("panel"), PanelController());
    p.animator->updateMode = AnimatorUpdateMode::UnscaledTime;  // panels animate during a pause
    // With scaled time stopped, any progress from here on must come from the unscaled clock.
    engine.time().timeScale = 0;
    EXPECT_TRUE(p.animator->IsInState("ENTRY"));
    Step();
    EXPECT_TRUE(p.animator->IsInState("fade1"));
    // 28 frames are about 0.467 s, which puts alpha above 0.93 while the event at 0.5 s is still
    // ahead.
    Step(28);
    EXPECT_TRUE(p.events.empty());
    EXPECT_GT(p.alpha, 0.9f);
    Step(2);  // 0.5 s into the opening
    EXPECT_EQ(p.events, Log{"OpenAnimationFinished"});
    EXPECT_EQ(p.alpha, 1.0f);
    Step(30);  // stays open, the event does not come again
    EXPECT_EQ(p.events.size(), 1u);
    // A state whose clip has run out stays current, because nothing leads out of fade1 until
    // toClose is set.
    EXPECT_GE(p.animator->normalizedTime(), 1.0f);

    p.animator->SetBool("toClose", true);
    Step();
    EXPECT_TRUE(p.animator->IsInState("fade1_backwards"));
    // 60 frames are twice the closing clip's length. toClose is still true, so the panel rests
    // closed at alpha 0 and does not reopen.
    Step(60);
    EXPECT_EQ(p.events, (Log{"OpenAnimationFinished", "MidEvent", "CloseAnimationFinished"}));
    EXPECT_EQ(p.alpha, 0.0f);
    EXPECT_TRUE(p.animator->IsInState("fade1_backwards"));
}

TEST_F(Animators, SwitchingOnAgainStartsOverInTheDefaultState) {
    Panel p;
    GameObject* go = Make("panel");
    Build(p, go, PanelController());
    Step(40);
    p.animator->SetBool("toClose", true);
    Step(40);
    go->SetActive(false);  // the close event's handler would hide the panel
    Step(5);
    go->SetActive(true);
    // No step has run since the object came back on: state and parameter are already at their
    // defaults. Were toClose still true, ENTRY could not go to fade1 and the second opening would
    // never come.
    EXPECT_TRUE(p.animator->IsInState("ENTRY"));
    EXPECT_FALSE(p.animator->GetBool("toClose"));
    Step(40);
    EXPECT_EQ(Count(p.events, "OpenAnimationFinished"), 2);
}

TEST_F(Animators, TriggerIsConsumedByTheTransitionItFires) {
    auto act = std::make_shared<AnimationClip>("act", true);
    // The event at time 0 counts entries into the state. The looping clip would fire it again
    // after 1 s, so entries are counted after only 21 frames, or 0.35 s.
    act->AddTrack("scale", {{0, 1}, {0.5f, 1.2f}, {1, 1}}).AddEvent(0, "Entered");
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("act");
    c->AddTrigger("deact");
    c->AddState("Idle");
    c->AddState("Active", act);
    c->AddState("Inactive");
    c->AddAnyStateTransition("Active").If("act");
    c->AddTransition("Active", "Inactive").If("deact");

    auto* a = Make("indicator")->AddComponent<Animator>();
    a->SetController(c);
    int entered = 0;
    a->BindEvent("Entered", [&] { ++entered; });
    a->SetTrigger("act");
    Step();
    EXPECT_TRUE(a->IsInState("Active"));
    // GetBool also reads whether a trigger is still pending.
    EXPECT_FALSE(a->GetBool("act"));
    Step(20);  // no second entry: the trigger was used up (and self-transitions are off)
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(a->IsInState("Active"));

    a->SetTrigger("deact");
    a->SetTrigger("deact");  // setting twice is still one trigger
    Step();
    EXPECT_TRUE(a->IsInState("Inactive"));
    EXPECT_FALSE(a->GetBool("deact"));

    // A trigger nothing uses stays set until a transition takes it or it is reset.
    a->SetTrigger("deact");
    Step(3);
    EXPECT_TRUE(a->GetBool("deact"));
    // If deact stayed pending, it would take the animator on to Inactive soon after act had
    // brought it into Active. The extra step at the end looks for that.
    a->ResetTrigger("deact");
    a->SetTrigger("act");
    Step();
    EXPECT_TRUE(a->IsInState("Active"));
    Step();
    EXPECT_TRUE(a->IsInState("Active"));
}

TEST_F(Animators, EventsJumpedOverByALongFrameFireOnceEach) {
    struct Case {
        const char* name;
        bool loop;
        float dt;
        int steps;
        std::vector<int> expected;  // fires of the events at 0, 0.1, 0.2 and 0.3 s
    };
    // In the looping case 1 s covers the 0.4 s clip two and a half times: e0 fires at 0, 0.4 and
    // 0.8 s, e1 at 0.1, 0.5 and 0.9 s. The third pass stops at its 0.2 s mark, where e2 is not yet
    // counted, so e2 and e3 fire twice.
    const Case cases[] = {
        {"one long frame", false, 1.0f, 1, {1, 1, 1, 1}},
        {"many long frames", false, 1.0f, 5, {1, 1, 1, 1}},
        {"small frames", false, 1 / 60.0f, 60, {1, 1, 1, 1}},
        {"looping, 2.5 loops in one frame", true, 1.0f, 1, {3, 3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = std::make_shared<AnimationClip>("pulse", c.loop);
        clip->AddEvent(0, "e0")
            .AddEvent(0.1f, "e1")
            .AddEvent(0.2f, "e2")
            .AddEvent(0.3f, "e3")
            .SetLength(0.4f);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("pulse", clip);
        auto* a = Make("pulser")->AddComponent<Animator>();
        a->SetEnabled(false);  // stepped by hand only
        a->SetController(controller);
        std::vector<int> fired(4, 0);
        Log order;
        for (int i = 0; i < 4; ++i) {
            std::string name = "e" + std::to_string(i);
            // i and name are copied because both are gone by the time the clip is stepped.
            a->BindEvent(name, [&fired, &order, i, name] {
                ++fired[static_cast<size_t>(i)];
                order.push_back(name);
            });
        }
        for (int i = 0; i < c.steps; ++i) a->Step(c.dt);
        EXPECT_EQ(fired, c.expected);
        // This one must stop the test on failure, or begin() + 4 below could run past the end of
        // the log.
        ASSERT_GE(order.size(), 4u);
        EXPECT_EQ(order.front(), "e0");
        EXPECT_TRUE(std::is_sorted(order.begin(), order.begin() + 4));  // first pass in clip order
    }
}

TEST_F(Animators, ExitTimeHandsTheRestOfTheFrameToTheNextStateAndCrossFades) {
    auto up = std::make_shared<AnimationClip>("up");
    up->AddTrack("v", {{0, 0}, {1, 10}});
    auto down = std::make_shared<AnimationClip>("down");
    down->AddTrack("v", {{0, 100}, {1, 100}}).AddTrack("w", {{0, 5}, {1, 5}}, Interpolation::Constant);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Up", up);
    c->AddState("Down", down);
    c->AddTransition("Up", "Down").ExitTime(0.5f).Duration(0.2f);

    auto* a = Make("fader")->AddComponent<Animator>();
    a->SetEnabled(false);
    a->SetController(c);
    float v = -1, w = -1;
    a->BindProperty("v", [&](float x) { v = x; });
    a->BindProperty("w", [&](float x) { w = x; });
    a->Step(0.4f);
    EXPECT_TRUE(a->IsInState("Up"));
    EXPECT_NEAR(v, 4, 1e-4f);
    // Up goes from 0.4 s to its exit point at 0.5 s, and the 0.1 s left over is spent in Down.
    a->Step(0.2f);  // 0.1 s past the exit point
    EXPECT_TRUE(a->IsInState("Down"));
    EXPECT_TRUE(a->IsInTransition());
    // During a fade the normalized time is that of the state being entered: 0.1 s of Down's 1 s
    // clip.
    EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-4f);
    // Halfway through the 0.2 s fade: Up (still running, at 0.6 s: 6) blended with Down's 100.
    EXPECT_NEAR(v, (6 + 100) / 2.0f, 1e-3f);
    EXPECT_EQ(w, 5.0f);  // only Down has it
    // This completes the 0.2 s fade, so Up no longer has a share in v and the match is exact.
    a->Step(0.1f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(v, 100.0f);
}

}  // namespace
}  // namespace tv::test
