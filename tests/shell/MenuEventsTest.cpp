// What the menus send over a short play-through: a timer spin and a video spin on the
// wheel, then a picture opened in the colouring scene and its rate prompt rated, every
// event as the table says.
#include <chrono>
#include <set>
#include <thread>

#include "colouring/view/ColorizerSceneManager.h"
#include "shell/RatePanel.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/DateTime.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/RewardsBoot.h"
#include "rewards/WheelOfFortune.h"
#include "services/AnalyticsEvents.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

using Id = AnalyticsEvents::Id;

class MenuEventsTest : public ShellTest {};

TEST_F(MenuEventsTest, TheWheelTheColouringSceneAndItsRatePromptSendWhatTheTableSays) {
    // A timer spin is due: the clock started long ago.
    host.engine().clock().SetFixed(*DateTime::Parse("2026-03-01T12:00:00.0000000+01:00"));
    if (FreeSpinTimeManager* t = FreeSpinTimeManager::instance.get()) host.engine().Destroy(t->gameObject());
    host.engine().FlushDestroys();
    store().SetString(FreeSpinTimeManager::lastClaimedTimePPS, "2026-02-28T12:00:00.0000000+01:00");
    CreateFreeSpinTimeManager(host.engine());
    FakeAnalyticsSink* sink = host.runtime().fakes()->analytics;
    ASSERT_TRUE(sink);

    ASSERT_TRUE(host.Load("Home"));
    host.Step(2);
    Tap(Find("WheelButton"));
    host.Step();
    ASSERT_EQ(active(), "FortuneWheel");
    auto* wheel = host.scene().FindObjectOfType<WheelOfFortune>();
    ASSERT_TRUE(wheel);
    Tap(Find("FreeSpinButton"));
    ASSERT_TRUE(wheel->isSpinning);
    host.Advance(12);
    ASSERT_FALSE(wheel->isSpinning);
    Tap(Find("OkButton"));  // the prize panel
    host.Advance(1);
    // Nothing stored and the timer spin used: the video button pays for the next one.
    Tap(Find("VideoSpinButton"));
    ASSERT_TRUE(wheel->isSpinning);
    host.Advance(12);

    // The colouring scene on picture 0 (it ships with the game); its images are decoded on
    // worker threads, so the wait is on the clock.
    ASSERT_TRUE(host.Load("ColorizerScene"));
    auto* colouring = host.scene().FindObjectOfType<ColorizerSceneManager>();
    ASSERT_TRUE(colouring);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto opened = [&] {
        UIPictureColorizer* v = colouring->currentUIPicColorizer.get();
        return v && v->slowColoringAllowed;
    };
    while (!opened() && std::chrono::steady_clock::now() < until) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(opened());
    host.Step(2);
    // The rate prompt, rated.
    RatePanel* rate = colouring->ratePanel.get();
    ASSERT_TRUE(rate);
    rate->Show();
    rate->Rate();

    EXPECT_EQ(AnalyticsEvents::Check(sink->events), std::vector<std::string>{});
    std::multiset<Id> seen;
    for (const AnalyticsEvent& e : sink->events)
        if (auto m = AnalyticsEvents::Find(e); m && m->attributionSide) seen.insert(m->row->id);
    for (Id id : {Id::FreeSpin, Id::SpinForVideo, Id::ColorizerOpened, Id::PictureOpened, Id::RatePanelShowed,
                  Id::RatePressed, Id::RateCancelled})
        EXPECT_EQ(seen.count(id), 1u) << AnalyticsEvents::Get(id).attribution;
}

}  // namespace
}  // namespace tv::test
