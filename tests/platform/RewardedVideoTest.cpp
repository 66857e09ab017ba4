/*
 * Drives the rewarded video services through their outcomes and checks the results that reach the
 * callback of Show. The fake is steered through its public fields. The desktop service advances
 * only by Tick, with a ScriptedPresenter that acts as the viewer and counts the calls it gets, so
 * no real time passes. Play wraps one whole run, and its Outcome pairs the results with the clock
 * at which they came.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/DesktopRewardedVideo.h"
#include "engine/platform/FakeRewardedVideo.h"

namespace tv {
namespace {
using R = RewardedVideoResult;

TEST(FakeRewardedVideo, DeliversEachScriptedResult) {
    for (R r : {R::Finished, R::Skipped, R::Failed, R::NotFound}) {
        SCOPED_TRACE(ToString(r));
        FakeRewardedVideo fake;
        fake.nextResult = r;
        std::vector<R> got;
        fake.Show([&](R x) { got.push_back(x); });
        EXPECT_EQ(got, std::vector<R>{r});
    }
}

TEST(FakeRewardedVideo, NotReadyAndManualCompletion) {
    FakeRewardedVideo fake;
    std::vector<R> got;
    auto record = [&](R x) { got.push_back(x); };

    fake.ready = false;
    fake.Show(record);
    EXPECT_EQ(got, std::vector<R>{R::NotFound});

    got.clear();
    fake.ready = true;
    fake.immediate = false;
    fake.nextResult = R::Skipped;
    fake.Show(record);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(fake.IsShowing());
    EXPECT_FALSE(fake.IsReady());
    // The refused call gets Failed at once and leaves the first video alone, whose callback still
    // waits for CompleteNow; that is why Failed comes before Skipped in the list.
    fake.Show(record);  // a second video while one shows
    EXPECT_EQ(got, std::vector<R>{R::Failed});
    EXPECT_TRUE(fake.CompleteNow());
    EXPECT_EQ(got, (std::vector<R>{R::Failed, R::Skipped}));
    EXPECT_FALSE(fake.CompleteNow());
    // Counts calls to Show, including the one made while not ready and the one refused.
    EXPECT_EQ(fake.showCount, 3);
}

// Plays the player's part: presses skip or breaks down at scripted times.
class ScriptedPresenter final : public IVideoPresenter {
public:
    struct Script {
        bool beginSucceeds = true;
        std::optional<float> skipAt = std::nullopt;
        std::optional<float> failAt = std::nullopt;
    };
    // Lives outside the presenter because the video service owns that object and destroys it with
    // itself. The struct must outlive the presenter, which holds it by reference.
    struct Calls {
        int begins = 0, ticks = 0, ends = 0;
        float duration = 0.0f;
        bool skipOffered = false;
    };

    ScriptedPresenter(Script script, Calls& calls) : script_(script), calls_(calls) {}

    bool Begin(float durationSeconds, Listener& listener) override {
        ++calls_.begins;
        calls_.duration = durationSeconds;
        listener_ = &listener;
        // The service still calls End after a false return: the case of the overlay that cannot
        // open expects one End.
        return script_.beginSucceeds;
    }
    void Tick(float, float elapsed, bool skipAllowed) override {
        ++calls_.ticks;
        calls_.skipOffered = calls_.skipOffered || skipAllowed;
        if (script_.skipAt && elapsed >= *script_.skipAt) {
            // Cleared before the call so that skip is pressed only once. Otherwise each later tick
            // would press again, and the press at 0.5 s, meant to be too early, would succeed once
            // skipping is allowed.
            script_.skipAt.reset();
            listener_->OnSkipPressed();
        }
        if (script_.failAt && elapsed >= *script_.failAt) listener_->OnPresenterFailed();
    }
    void End() override {
        ++calls_.ends;
        listener_ = nullptr;
    }

private:
    Script script_;
    Calls& calls_;
    // Set only between Begin and End, so a scripted skip or failure can be delivered only by a
    // Tick within that span.
    Listener* listener_ = nullptr;
};

struct Outcome {
    std::vector<R> results;
    // Stays at -1 if no result comes. A result delivered inside Show records 0 instead, as the
    // clock has not moved yet.
    float elapsedAtResult = -1.0f;
    ScriptedPresenter::Calls calls;
};

// A 3 s clip, skippable after 1 s, driven at 0.25 s frames for up to 5 s.
Outcome Play(ScriptedPresenter::Script script) {
    Outcome o;
    DesktopRewardedVideo video({.hasVideo = true, .durationSeconds = 3.0f, .skipAfterSeconds = 1.0f},
                               std::make_unique<ScriptedPresenter>(script, o.calls));
    EXPECT_TRUE(video.IsReady());
    float clock = 0.0f;
    video.Show([&](R r) {
        o.results.push_back(r);
        o.elapsedAtResult = clock;
    });
    // Twenty frames of 0.25 s run two seconds past the end of the clip, so a repeated result or an
    // extra End would show in the outcome.
    for (int frame = 0; frame < 20; ++frame) {
        // The clock moves before Tick, so a result delivered inside Tick carries the time at the
        // end of that frame: the twelfth frame gives 3.0. Steps of 0.25 add up exactly in binary.
        clock += 0.25f;
        video.Tick(0.25f);
    }
    EXPECT_FALSE(video.IsShowing());
    return o;
}

TEST(DesktopRewardedVideo, WatchedToTheEndFinishes) {
    const Outcome o = Play({});
    EXPECT_EQ(o.results, std::vector<R>{R::Finished});
    EXPECT_FLOAT_EQ(o.elapsedAtResult, 3.0f);
    EXPECT_FLOAT_EQ(o.calls.duration, 3.0f);
    EXPECT_TRUE(o.calls.skipOffered);
    EXPECT_EQ(o.calls.begins, 1);
    EXPECT_EQ(o.calls.ends, 1);
}

TEST(DesktopRewardedVideo, SkipAndFailureOutcomes) {
    struct Case {
        const char* name;
        ScriptedPresenter::Script script;
        R result;
        float at;  // clock when the result arrives (-1: inside Show)
    };
    // A presenter failure takes effect one frame after its scripted time, just as a skip does: 2.0
    // s gives 2.25 s.
    const std::vector<Case> cases = {
        // Pressed at 1.5 s, honoured on the next frame.
        {"skip once allowed", {.skipAt = 1.5f}, R::Skipped, 1.75f},
        // Pressed at 0.5 s, before skipping is allowed: ignored, watched to the end.
        {"skip too early", {.skipAt = 0.5f}, R::Finished, 3.0f},
        {"presenter breaks", {.failAt = 2.0f}, R::Failed, 2.25f},
        {"overlay cannot open", {.beginSucceeds = false}, R::Failed, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Play(c.script);
        EXPECT_EQ(o.results, std::vector<R>{c.result});
        EXPECT_FLOAT_EQ(o.elapsedAtResult, c.at >= 0 ? c.at : 0.0f);
        EXPECT_EQ(o.calls.ends, 1);
    }
}

TEST(DesktopRewardedVideo, NoVideoOrNoPresenterIsNotFoundAtOnce) {
    ScriptedPresenter::Calls calls;
    DesktopRewardedVideo noVideo({.hasVideo = false}, std::make_unique<ScriptedPresenter>(ScriptedPresenter::Script{}, calls));
    DesktopRewardedVideo noPresenter({.hasVideo = true});
    for (DesktopRewardedVideo* video : {&noVideo, &noPresenter}) {
        EXPECT_FALSE(video->IsReady());
        std::vector<R> got;
        video->Show([&](R r) { got.push_back(r); });
        EXPECT_EQ(got, std::vector<R>{R::NotFound});
        EXPECT_FALSE(video->IsShowing());
    }
    // The presenter must not be opened at all when there is no video to show.
    EXPECT_EQ(calls.begins, 0);
}

TEST(DesktopRewardedVideo, SecondShowFailsAndTheCallbackMayStartTheNextVideo) {
    ScriptedPresenter::Calls calls;
    DesktopRewardedVideo video({.hasVideo = true, .durationSeconds = 1.0f, .skipAfterSeconds = 0.5f},
                               std::make_unique<ScriptedPresenter>(ScriptedPresenter::Script{}, calls));
    std::vector<R> got;
    std::function<void(R)> again = [&](R r) {
        got.push_back(r);
        // The first entry is the Failed of the second Show call, so the size reaches 2 when this
        // video reports Finished. Starting another video here works only if the service has
        // already closed the first one before it calls back; otherwise the new Show would get
        // Failed.
        if (got.size() == 2) video.Show([&](R r2) { got.push_back(r2); });  // chained from the callback
    };
    video.Show(again);
    video.Show([&](R r) { got.push_back(r); });  // while the first is showing
    EXPECT_EQ(got, std::vector<R>{R::Failed});
    // Each video lasts 1 s, which is two ticks of 0.5 s, so four ticks play both videos one after
    // the other.
    for (int i = 0; i < 4; ++i) video.Tick(0.5f);
    EXPECT_EQ(got, (std::vector<R>{R::Failed, R::Finished, R::Finished}));
    EXPECT_EQ(calls.begins, 2);
    EXPECT_EQ(calls.ends, 2);
}

}  // namespace
}  // namespace tv
