#include <cstdlib>

#include "colouring/ColorizersProgression.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/ResultPanelHint.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelSelectionScene.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/UiKit.h"
#include "session/TutorialHintKeys.h"
#include "tutorial/FirstWinHint.h"
#include "tutorial/NTutorial.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialHighlightBAnim.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {

// The level path's hint after the first win: only after a win, only when the picture it
// points at opens something, and only once.
struct FirstWinCase {
    bool won;
    bool colouringScene;
    bool shownBefore;
    bool shows;
};
class FirstWinHintTest : public TutorialTest, public ::testing::WithParamInterface<FirstWinCase> {
protected:
    // A window only when the pictures are asked for (TOVANEL_TEST_SHOTS).
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = std::getenv("TOVANEL_TEST_SHOTS") != nullptr;
    }
    static void TearDownTestSuite() { hostOptions = {}; }
};

TEST_P(FirstWinHintTest, LiftsTheFirstPictureOnceAfterTheFirstWin) {
    const FirstWinCase c = GetParam();
    if (c.won) ColorizersProgression::Instance->SetHighestColorizerStageIndex(1);
    if (c.shownBefore) store().SetInt(TutorialHintKeys::win1LvlSel, 1);
    ASSERT_TRUE(host.Load("LevelSelection"));
    auto* hint = host.scene().FindObjectOfType<FirstWinHint>();
    ASSERT_NE(hint, nullptr);
    // A build whose picture display opens nothing (no colouring scene) must not point at it.
    if (!c.colouringScene) hint->canOpenPicture = [] { return false; };
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    for (int i = 0; i < 60 * 4 && !hint->shown(); ++i) host.Step();
    EXPECT_TRUE(path->generated());
    EXPECT_EQ(hint->shown(), c.shows);
    TutorialUIHighlight* h = hint->highlight.get();
    EXPECT_EQ(h->gameObject()->activeSelf(), c.shows);
    if (c.shows) {
        EXPECT_EQ(store().GetInt(TutorialHintKeys::win1LvlSel), 1);
        GalleryPicLS* display = path->galleryPicLSList.front().get();
        EXPECT_EQ(h->buttonHigh.get(), display->meAsButton.get());
        EXPECT_EQ(h->defaultLbl->text(), hint->text);
        if (GameObject* lock = display->myLockIcon.get()) EXPECT_FALSE(lock->activeSelf());
        host.AdvanceRealtime(h->delayForHighButtonAnim + 0.1);
        EXPECT_TRUE(display->meAsButton->GetComponent<TutorialHighlightBAnim>()->pulsing());
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS"))
            ImageCodec::Save(host.Capture(), std::string(dir) + "/first_win_hint.png");
        // Pressing the picture closes the hint and opens the picture.
        Ref<TutorialUIHighlight> ref(h);
        host.pointer().Tap(ScreenCentre(display->meAsButton->gameObject()));
        host.FinishGestures();
        EXPECT_TRUE(!ref || !ref->gameObject()->activeSelf());
        EXPECT_TRUE(StepUntilScene("ColorizerScene"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstWinHintTest,
                         ::testing::Values(FirstWinCase{true, true, false, true},
                                           FirstWinCase{false, true, false, false},
                                           FirstWinCase{true, false, false, false},
                                           FirstWinCase{true, true, true, false}));

namespace {

/// A result panel as the hint sees it: its colour-it-now button, the hand, the input
/// blocker, and the highlight over them.
class ResultPanelHintTest : public TutorialTest {
protected:
    void SetUp() override {
        BuildAndLoad([this](Scene& scene) {
            UiKit kit(scene, UiTheme::Load(scene.engine()));
            Transform* canvas = kit.Canvas("Canvas");
            UiRect r;
            r.pos = {0, -300};
            r.size = {500, 160};
            colorItNow =
                kit.Button(canvas, "ColorItNow", r, kit.theme().Button("primary"), "Colour it", "").button;
            colorItNow->onClick.AddBinding([this] { ++opened; });  // the panel's own wiring
            r.pos = {200, -450};
            hand = kit.Image(canvas, "Hand", r, nullptr, Color::White())->gameObject();
            hand->SetActive(false);
            blocker = kit.Fill(canvas, "Blocker")->gameObject();
            highlight = BuildTutorialHighlight(kit, canvas, TutorialHighlightLook::Load(kit));
        });
        host.Step(2);
    }
    TutorialUIHighlight* highlight = nullptr;
    Button* colorItNow = nullptr;
    GameObject* hand = nullptr;
    GameObject* blocker = nullptr;
    int opened = 0;
};

}  // namespace

TEST_F(ResultPanelHintTest, TheFirstTimeTheColourItNowButtonIsLiftedUntilPressed) {
    EXPECT_EQ(NTutorial::tutGoGalFromGameOverPPS, TutorialHintKeys::goGalFromGamOv);
    ASSERT_TRUE(ResultPanelHint::AfterOpening(host.engine(), highlight, colorItNow, hand, blocker));
    host.Step(2);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    ASSERT_TRUE(highlight->shown());
    EXPECT_EQ(highlight->defaultLbl->text(), ResultPanelHint::kText);
    EXPECT_TRUE(colorItNow->interactable());  // no pulse asked for: pressable at once
    Tap(colorItNow->gameObject());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(store().GetInt(TutorialHintKeys::goGalFromGamOv), 1);
    EXPECT_TRUE(ResultPanelHint::tutorialColorItNowPressed);
    EXPECT_EQ(colorItNow->onClick.listenerCount(), 0u);  // what was added at run time is gone
    EXPECT_EQ(colorItNow->onClick.bindingCount(), 1u);   // the panel's own wiring stays
    EXPECT_TRUE(highlight->shown());  // it stays until the scene goes (the button leaves it)
    // The next time the panel opens, no hint.
    EXPECT_FALSE(ResultPanelHint::AfterOpening(host.engine(), highlight, colorItNow, hand, blocker));
}

TEST_F(ResultPanelHintTest, AResetShowsItAgain) {
    store().SetInt(TutorialHintKeys::goGalFromGamOv, 1);
    EXPECT_FALSE(ResultPanelHint::AfterOpening(host.engine(), highlight, colorItNow, hand, blocker));
    EXPECT_FALSE(blocker->activeSelf());  // the blocker goes either way
    NTutorial::ResetTutorial(store());
    EXPECT_EQ(store().GetInt(TutorialHintKeys::goGalFromGamOv), 0);
    EXPECT_TRUE(ResultPanelHint::AfterOpening(host.engine(), highlight, colorItNow, hand, blocker));
}

}  // namespace tv::test
