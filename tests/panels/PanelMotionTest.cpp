// How pop-ups open and close (BigPanelsAnims), the no-video notice's close action, the
// notices' queue, the rate panel and the message box: on pop-ups built with the UI kit
// in a bare scene, animated on real time.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeUrlOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "host/TestHost.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiPopup.h"
#include "scenes/panels/AppPanels.h"
#include "scenes/panels/NoticeTemplate.h"
#include "shell/BigPanelsAnims.h"
#include "shell/MessageBox.h"
#include "shell/MessageBoxCanvas.h"
#include "shell/NoVidPnl.h"
#include "shell/Notification.h"
#include "shell/NotificationsPanel.h"
#include "shell/RatePanel.h"

namespace tv::test {
namespace {

class PanelMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene().BeginBuild();
        kit = std::make_unique<UiKit>(scene(), UiTheme::Load(host.engine()));
        canvas = kit->Canvas("TestCanvas");
        popup = MakePopup(*kit, canvas, "Popup", UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {600, 400}},
                          UiCardStyle{}, motion);
        scene().EndBuild();
    }
    Scene& scene() { return host.scene(); }
    BigPanelsAnims& anims() { return *popup.anims; }
    /// Real time runs until the pop-up has settled (its longest animation and a little).
    void Settle() { host.AdvanceRealtime(motion.openSeconds + 0.1); }

    TestHost host;
    UiPopupMotion motion{0.3f, 0.2f, 0.86f, 1.03f, 100};
    std::unique_ptr<UiKit> kit;
    Transform* canvas = nullptr;
    UiPopup popup;
};

TEST_F(PanelMotionTest, AFreshPanelLeavesItsOpeningToTheAnimationAndTakesTouchesOnlyOnceOpen) {
    int opened = 0;
    anims().SetAnimationOpenEvent([&] { ++opened; });
    EXPECT_TRUE(anims().SetAnimAtionToOpen());  // still at its entry: the animation shows it
    EXPECT_TRUE(popup.root->gameObject()->activeSelf());
    EXPECT_TRUE(anims().interactionBlocked());
    host.Step();
    EXPECT_EQ(anims().CurrentState(), "fade1");
    EXPECT_TRUE(anims().interactionBlocked());  // while it opens, nothing under it is pressed
    Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(anims().interactionBlocked());
    EXPECT_FLOAT_EQ(popup.group->alpha, 1);
    // Asked again while open: nothing to animate, the caller shows it itself.
    EXPECT_FALSE(anims().SetAnimAtionToOpen());
}

TEST_F(PanelMotionTest, ClosingAnOpenPanelAnimatesAndRunsItsCloseEventsOnce) {
    anims().SetAnimAtionToOpen();
    Settle();
    int closed = 0;
    anims().SetAnimationCloseEvent([&] { ++closed; });
    EXPECT_TRUE(anims().SetAnimationToClose());
    host.AdvanceRealtime(motion.closeSeconds * 0.5);
    EXPECT_TRUE(popup.root->gameObject()->activeSelf());  // still fading out
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.root->gameObject()->activeSelf());
    // The events went with the closing: a second round runs only what it is given.
    anims().SetAnimAtionToOpen();
    Settle();
    anims().SetAnimationToClose();
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(PanelMotionTest, ClosingAPanelThatIsNotOpenIsRefused) {
    EXPECT_FALSE(anims().SetAnimationToClose());  // never shown: "ENTRY", not "fade1"
    anims().SetAnimAtionToOpen();
    Settle();
    anims().DisableAnimation();
    EXPECT_FALSE(anims().CheckIfAnimationEnabled());
    EXPECT_FALSE(anims().SetAnimationToClose());
}

TEST_F(PanelMotionTest, WithItsAnimationOffAPanelShowsAtRestAtOnce) {
    anims().DisableAnimation();
    popup.root->gameObject()->SetActive(false);
    EXPECT_FALSE(anims().SetAnimAtionToOpen());  // refused: the caller shows it
    EXPECT_TRUE(popup.root->gameObject()->activeSelf());
    EXPECT_FALSE(anims().interactionBlocked());
    EXPECT_FLOAT_EQ(popup.group->alpha, 1);
    EXPECT_FLOAT_EQ(popup.card.root->transform()->localScale().x, 1);
}

TEST_F(PanelMotionTest, AnInstantPanelAppearsAtOnceAndTakesTouchesHalfASecondLater) {
    anims().instantAppear = true;
    EXPECT_TRUE(anims().SetAnimAtionToOpen());
    EXPECT_FLOAT_EQ(popup.group->alpha, 1);
    host.AdvanceRealtime(0.4);
    EXPECT_TRUE(anims().interactionBlocked());
    host.AdvanceRealtime(0.15);
    EXPECT_FALSE(anims().interactionBlocked());
}

TEST_F(PanelMotionTest, NoVideoPanelRunsItsEarlierCloseActionWhenOpenedWithoutOne) {
    scene().BeginBuild();
    auto* panel = popup.root->gameObject()->AddComponent<NoVidPnl>();
    panel->panelAnims = popup.anims;
    scene().EndBuild();
    int closes = 0;
    panel->Activate([&] { ++closes; });
    Settle();
    panel->Close();
    EXPECT_EQ(closes, 0);  // the action waits for the closing to end
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->isOpen());
    panel->Activate(nullptr);
    Settle();
    panel->Close();
    Settle();
    EXPECT_EQ(closes, 2);  // the action given before, again
}

TEST_F(PanelMotionTest, NoticesShowOneAfterAnother) {
    NoticeLayout l;
    l.inSeconds = 0.2f;
    l.holdSeconds = 0.5f;
    l.outSeconds = 0.2f;
    scene().BeginBuild();
    auto* notices = kit->Fill(canvas, "Notices")->gameObject()->AddComponent<NotificationsPanel>();
    notices->notificationsPrefab = NoticeTemplate(kit->theme(), l);
    scene().EndBuild();
    for (const char* t : {"one", "two", "three"}) notices->CreateNotif(t);
    ASSERT_EQ(notices->notifQueue.size(), 3u);
    std::vector<std::string> seen;
    for (int i = 0; i < 200 && seen.size() < 4; ++i) {
        Notification* now = notices->Current();
        const std::string text = now ? now->text() : "";
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        // Only the notice in front plays; the ones waiting stay hidden.
        for (size_t k = 1; k < notices->notifQueue.size(); ++k)
            EXPECT_FALSE(notices->notifQueue[k]->gameObject()->activeSelf());
        host.AdvanceRealtime(0.05);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", ""}));
    EXPECT_EQ(notices->shown, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(PanelMotionTest, RatingSendsPressedThenCancelledAndOpensTheStorePage) {
    auto* fakes = host.runtime().fakes();
    scene().BeginBuild();
    DialogLayout l;
    l.buttons = {PanelButton{"RateButton", "ok", {}}, PanelButton{"LaterButton", "no", {}}};
    RatePanel* rate = BuildRatePanel(*kit, canvas, l, motion);
    scene().EndBuild();
    rate->storeUrl = "https://store.invalid/tovanel";
    rate->Show();
    Settle();
    fakes->analytics->events.clear();
    rate->Rate();
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : fakes->analytics->events) names.push_back(EventName(e));
    // Each as an attribution event and a design event.
    EXPECT_EQ(names,
              (std::vector<std::string>{"rate pressed", "rate pressed", "rate cancelled", "rate cancelled"}));
    EXPECT_EQ(fakes->urls->opened, (std::vector<std::string>{"https://store.invalid/tovanel"}));
    Settle();
    EXPECT_FALSE(rate->parentPanel->activeSelf());  // gone at the end of its closing
}

TEST_F(PanelMotionTest, AMessageBoxShowsACopyOnItsOwnCanvasAndTakesBothAwayOnOk) {
    scene().BeginBuild();
    DialogLayout l;
    l.buttons = {PanelButton{"OkButton", "ok", {}}};
    MessageBox* box = BuildMessageBox(*kit, canvas, l, motion);
    scene().EndBuild();
    MessageBox* copy = box->Activate("Saved!");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, box);
    EXPECT_FALSE(box->gameObject()->activeSelf());  // the template stays hidden
    ASSERT_TRUE(copy->msgBoxCanvas);
    EXPECT_NE(copy->msgBoxCanvas->GetComponent<MessageBoxCanvas>(), nullptr);
    Settle();
    Ref<GameObject> copyGo(copy->gameObject());
    Ref<GameObject> canvasGo(copy->msgBoxCanvas.get());
    copy->Ok();
    Settle();
    EXPECT_FALSE(copyGo);
    EXPECT_FALSE(canvasGo);
}

}  // namespace
}  // namespace tv::test
