// The wheel of fortune as a panel of the home menu and of the path: the countdown beside
// the wheel button opens it, its close button and Esc close it, and a spin in it pays out.
#include <cstdlib>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/RewardsBoot.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelOdds.h"
#include "rewards/WheelOfFortune.h"
#include "services/AnalyticsEvents.h"
#include "shell/HomeSceneManager.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

class WheelPanelTest : public ShellTest {
protected:
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = true;  // for the pictures of the open panel
    }
    static void TearDownTestSuite() { hostOptions = {}; }

    /// A fresh install on a fixed clock: the first timer spin is five minutes away.
    void SetUp() override {
        ShellTest::SetUp();
        host.engine().clock().SetFixed(*DateTime::Parse("2026-03-01T12:00:00.0000000+01:00"));
        if (FreeSpinTimeManager* t = FreeSpinTimeManager::instance.get())
            host.engine().Destroy(t->gameObject());
        host.engine().FlushDestroys();
        store().DeleteKey(FreeSpinTimeManager::lastClaimedTimePPS);
        store().DeleteKey(FreeSpinTimeManager::claimedCountPPS);
        FreeSpinTimeManager::hasFreeSpin = false;
        CreateFreeSpinTimeManager(host.engine());
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(host.Load(scene));
        host.Step(3);
        panel = Find("WheelPanel");
        ASSERT_TRUE(panel);
        wheel = panel->GetComponent<WheelOfFortune>();
        ASSERT_TRUE(wheel);
        EXPECT_FALSE(panel->activeSelf()) << "the panel waits hidden";
    }
    bool PanelUp() { return panel->activeSelf(); }
    /// An element of the panel (the menu has buttons of the same names).
    GameObject* InPanel(const std::string& name) {
        for (const auto& go : host.scene().objects())
            if (go->name() == name && go->transform()->IsChildOf(panel->transform())) return go.get();
        return nullptr;
    }
    void Escape() {
        Input* in = host.engine().Get<Input>();
        in->InjectKey(KeyCode::Escape, true);
        host.Step();
        in->InjectKey(KeyCode::Escape, false);
        host.Step();
    }
    int Held(ResourceType type) {
        const PlayerPowerResources& r = *PlayerPowerResources::Instance;
        switch (type) {
            case ResourceType::ExtraLine:
                return r.extraLines;
            case ResourceType::Slowdown:
                return r.slowdowns;
            case ResourceType::Upgrade:
                return r.upgrades;
            case ResourceType::FreeContinue:
                return r.freeContinues;
            default:
                return r.freeSpins;
        }
    }
    /// Writes the frame to $TOVANEL_TEST_SHOTS/<name>_540x960.png when that is set.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TOVANEL_TEST_SHOTS");
        if (!dir) return;
        Image img = host.Capture();
        ASSERT_FALSE(img.empty());
        ImageCodec::Save(img, std::string(dir) + "/" + name + "_" + std::to_string(img.width) + "x" +
                                  std::to_string(img.height) + ".png");
    }

    WheelOfFortune* wheel = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(WheelPanelTest, TheCountdownOpensThePanelInPlaceItsCloseButtonAndEscCloseItBeforeTheScenesBack) {
    struct Case {
        const char* scene;
        bool escape;
    };
    for (const Case c : {Case{"Home", false}, Case{"Home", true}, Case{"LevelSelection", false},
                         Case{"LevelSelection", true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.escape ? " by Esc" : " by the close button"));
        Open(c.scene);
        Tap(Find("FreeSpinsTimeUI"));
        host.AdvanceRealtime(0.6);  // the opening
        EXPECT_EQ(active(), c.scene) << "the panel opens inside the scene";
        ASSERT_TRUE(PanelUp());
        // Nothing stored, no timer spin yet: a video pays for the spin.
        EXPECT_TRUE(wheel->vidSpinBtn->gameObject()->activeSelf());
        EXPECT_FALSE(wheel->freeSpinBtn->gameObject()->activeSelf());
        if (!c.escape) Shot(std::string("wheel_panel_") + c.scene);
        if (c.escape)
            Escape();
        else
            Tap(InPanel("CloseButton"));
        host.AdvanceRealtime(0.6);  // the closing
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(active(), c.scene);
        // With the panel gone Esc does what it always did there: the path goes home.
        Escape();
        host.Step();
        if (std::string(c.scene) == "LevelSelection")
            EXPECT_TRUE(StepUntilScene("Home"));
        else
            EXPECT_EQ(active(), "Home");
    }
    // The opener is the menu's own operation, as the scene wires it.
    Open("Home");
    host.scene().FindObjectOfType<HomeSceneManager>()->OpenWheelPanel();
    EXPECT_TRUE(PanelUp());
}

TEST_F(WheelPanelTest, ATimerSpinInThePanelPaysOnceAndTheCountdownStartsOverOnItsNextWait) {
    FakeAnalyticsSink* sink = host.runtime().fakes()->analytics;
    ASSERT_TRUE(sink);
    for (const char* scene : {"Home", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        auto* countdown = FindComponent<FreeSpinsTimeUI>("FreeSpinsTimeUI");
        ASSERT_TRUE(countdown);
        ASSERT_EQ(wheel->freeSpinTimeUI.get(), countdown) << "closing re-checks the opener's countdown";
        // The wait is over on the clock the whole app shares.
        host.engine().clock().Advance(FreeSpinTimeManager::instance->GetLeft().count() + 1);
        host.Step();
        ASSERT_TRUE(FreeSpinTimeManager::hasFreeSpin);
        Tap(Find("FreeSpinsTimeUI"));
        host.AdvanceRealtime(0.6);
        ASSERT_TRUE(PanelUp());
        ASSERT_TRUE(wheel->freeSpinBtn->gameObject()->activeSelf());
        EXPECT_EQ(wheel->freeSpinTxt->text(), "+1");

        Random probe(777);
        const int sector = WheelOdds::Draw(probe, wheel->sectorWeights, WheelOfFortune::kSectors);
        host.engine().random().Seed(777);
        const PowerResourcePrize prize = wheel->powerResPrizes.at(static_cast<size_t>(sector));
        const int before = Held(prize.resourceType);
        const int spinsBefore = PlayerPowerResources::Instance->freeSpins;
        const std::string event(AnalyticsEvents::Get(AnalyticsEvents::Id::FreeSpin).attribution);
        const int freeSpinEvents = sink->Count(event);
        Tap(InPanel("FreeSpinButton"));
        ASSERT_TRUE(wheel->isSpinning);
        EXPECT_EQ(store().GetInt(FreeSpinTimeManager::claimedCountPPS), std::string(scene) == "Home" ? 1 : 2);
        // Mid-spin the panel stays, whatever asks it to go.
        Escape();
        Tap(InPanel("CloseButton"));
        EXPECT_TRUE(PanelUp());
        for (int i = 0; i < 60 * 30 && wheel->isSpinning; ++i) host.Step();
        ASSERT_FALSE(wheel->isSpinning);
        host.Step(30);
        EXPECT_EQ(Held(prize.resourceType), before + prize.count) << "the prize is paid once";
        if (prize.resourceType != ResourceType::FortuneWheelSpin)
            EXPECT_EQ(PlayerPowerResources::Instance->freeSpins, spinsBefore) << "the timer spin went first";
        // The attribution event and the design event, as the wheel scene sends them.
        EXPECT_EQ(sink->Count(event), freeSpinEvents + 2);
        // The panel's own countdown, ready when the spin was asked for, counts to the next one.
        auto* own = InPanel("FreeSpinsTimeUI")->GetComponent<FreeSpinsTimeUI>();
        EXPECT_TRUE(own->counting);
        EXPECT_EQ(own->freeSpinTxt->text(), std::string(scene) == "Home" ? "00:10:00" : "01:00:00");
        ASSERT_TRUE(wheel->lastPrizePanel);
        EXPECT_EQ(wheel->lastPrizePanel->myText->text(), "You won " + prize.description + "!");
        if (std::string(scene) == "Home") Shot("wheel_panel_prize_Home");

        // Esc takes the prize panel away first, then the wheel panel.
        Escape();
        host.AdvanceRealtime(0.6);
        EXPECT_FALSE(wheel->lastPrizePanel);
        EXPECT_TRUE(PanelUp());
        Escape();
        host.AdvanceRealtime(0.6);
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(active(), scene);
        EXPECT_TRUE(countdown->counting);
        EXPECT_FALSE(FreeSpinTimeManager::hasFreeSpin);
        EXPECT_EQ(countdown->freeSpinTxt->text(), std::string(scene) == "Home" ? "00:10:00" : "01:00:00");
    }
}

}  // namespace
}  // namespace tv::test
