/*
 * Checks how the tutorial highlight lifts a control above a dimmable menu, when it lets that
 * control be pressed, and how it puts everything back on closing. The fixture builds one small
 * scene per test, and each test configures the highlight first, then calls Activate and moves real
 * time or taps. Two counters keep the outcomes apart: the button's own binding, and the special
 * action that the highlight runs. Configuration has to come before Activate, since the tests then
 * expect the lifted controls, the text and the closing behaviour to follow from it.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/UiKit.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialHighlightBAnim.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {

namespace {

/// A menu with two buttons in a row and the highlight over it.
class HighlightTest : public TutorialTest {
protected:
    // The lambda fills the fixture's pointers while the scene is being built, so they are null
    // until this has run.
    void SetUp() override {
        BuildAndLoad([this](Scene& scene) {
            UiKit kit(scene, UiTheme::Load(scene.engine()));
            Transform* canvas = kit.Canvas("Canvas");
            UiRect row;
            // The x anchors run from 0 to 1, so the size of -100 is relative to the canvas width;
            // both y anchors are 0.3, so 200 is the plain height.
            row.anchor = {0, 0.3f};
            row.anchorMax = {1, 0.3f};
            row.size = {-100, 200};  // stretched across: a lifted control must keep its size
            RectTransform* rowRt = kit.Element(canvas, "Row", row);
            UiRect r;
            r.anchor = {0.3f, 0.5f};
            r.size = {300, 150};
            UiButton play =
                kit.Button(rowRt->transform(), "PlayButton", r, kit.theme().Button("primary"), "Play", "");
            // Only PlayButton carries the pulse component; OtherButton stands for a control
            // without one.
            play.root->gameObject()->AddComponent<TutorialHighlightBAnim>();
            r.anchor = {0.7f, 0.5f};
            UiButton other =
                kit.Button(rowRt->transform(), "OtherButton", r, kit.theme().Button("primary"), "No", "");
            highlight = BuildTutorialHighlight(kit, canvas, TutorialHighlightLook::Load(kit));
            button = play.button;
            otherButton = other.button;
            // Counts the button's own action, so a test can tell it from the highlight's special
            // action. OtherButton gets no binding.
            button->onClick.AddBinding([this] { ++plays; });
        });
        host.Step(2);
    }
    GameObject* background() { return highlight->backgroundPnl.get(); }
    // Lifting means moving the object under the lift layer, so its parent alone tells the two
    // states apart.
    bool lifted(GameObject* g) { return g->transform()->parent() == highlight->liftLayer->transform(); }

    TutorialUIHighlight* highlight = nullptr;
    Button* button = nullptr;
    Button* otherButton = nullptr;
    int plays = 0;
};

}  // namespace

TEST_F(HighlightTest, ADelayedOverlayShowsNothingUntilTheDelayThenEverythingTogether) {
    highlight->SetHighButton(button);
    highlight->SetText("Play the next level");
    highlight->Activate(TutorialUIHighlight::HighlightMessageType::Default, 2.2f, false);
    host.Step();
    // 2.1 s stays short of the 2.2 s delay; the 0.15 s added below brings it to 2.25 s, just past
    // it.
    host.AdvanceRealtime(2.1);
    EXPECT_FALSE(background()->activeInHierarchy());
    EXPECT_FALSE(highlight->defaultPlate->activeInHierarchy());
    EXPECT_FALSE(lifted(button->gameObject()));
    EXPECT_FALSE(highlight->shown());
    host.AdvanceRealtime(0.15);
    EXPECT_TRUE(background()->activeInHierarchy());
    EXPECT_TRUE(highlight->defaultPlate->activeInHierarchy());
    EXPECT_EQ(highlight->defaultLbl->text(), "Play the next level");
    EXPECT_TRUE(lifted(button->gameObject()));
    EXPECT_FALSE(highlight->upgradePlate->activeInHierarchy());  // a Default message only
}

TEST_F(HighlightTest, TheButtonWaitsForItsPulseThenOnePressClosesAndRunsTheActionOnce) {
    int actions = 0;
    highlight->SetHighButton(button);
    highlight->SetSpecialAction([&](int id) {
        EXPECT_EQ(id, 0);
        ++actions;
    });
    // The last argument decides the wait: false locks the button until its pulse starts, true
    // leaves it pressable at once.
    highlight->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, false);
    host.Step(2);
    ASSERT_TRUE(highlight->shown());
    auto* pulse = button->GetComponent<TutorialHighlightBAnim>();
    EXPECT_TRUE(highlight->buttonLocked());
    EXPECT_FALSE(button->interactable());
    Tap(button->gameObject());  // too early: nothing
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(highlight->shown());
    EXPECT_FALSE(pulse->pulsing());
    host.AdvanceRealtime(highlight->delayForHighButtonAnim);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(pulse->pulsing());
    // Kept from the running pulse, because closing must bring the button back to exactly this
    // scale.
    const Vec3 scale = pulse->originalScale;
    // Half a period in, the button must be more than 3 percent larger than its resting scale.
    host.AdvanceRealtime(pulse->period * 0.5);
    EXPECT_GT(button->transform()->localScale().x, scale.x * 1.03f);  // it breathes
    Tap(button->gameObject());
    EXPECT_EQ(plays, 1);  // the button's own action runs too
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(highlight->gameObject()->activeSelf());
    EXPECT_FALSE(pulse->pulsing());
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, scale.x);
    Tap(button->gameObject());  // closed: the next press is the button's alone
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(actions, 1);
}

TEST_F(HighlightTest, AnOverlaySetNotToCloseStaysWhenItsButtonIsPressed) {
    int actions = 0;
    highlight->SetHighButton(button);
    highlight->SetSpecialAction([&](int) { ++actions; });
    // Set before Activate; it holds against both the press and a direct Deactivate call below.
    highlight->SetDontDeactivate();
    highlight->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, true);
    host.Step(2);
    EXPECT_TRUE(button->interactable());  // no pulse asked for: pressable at once
    Tap(button->gameObject());
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(highlight->shown());
    EXPECT_TRUE(background()->activeInHierarchy());
    // The special action goes with closing: the press ran the button's own binding, but the
    // overlay stayed, so this one did not run.
    EXPECT_EQ(actions, 0);
    highlight->Deactivate();  // its owner cannot close it either
    EXPECT_TRUE(highlight->shown());
}

TEST_F(HighlightTest, ClosingPutsTheLiftedControlBackWithItsRectangleAndOrder) {
    GameObject* row = Find("Row");
    GameObject* g = button->gameObject();
    RectTransform* rt = RectTransform::Get(g);
    Vec2 before[4];
    rt->GetWorldCorners(before);
    // PlayButton is created before OtherButton and both are lifted, so simply appending each to
    // the row on return could swap them; the index catches that.
    const int sibling = g->transform()->GetSiblingIndex();
    highlight->SetHighButton(button);
    // OtherButton is registered both as a button and as a high object, and the test relies on it
    // being lifted as well as closing the overlay.
    highlight->SetOtherButtons({otherButton});
    highlight->otherHighObjects.emplace_back(otherButton->gameObject());
    highlight->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, true);
    host.Step(2);
    ASSERT_TRUE(lifted(g));
    ASSERT_TRUE(lifted(otherButton->gameObject()));
    Vec2 up[4];
    rt->GetWorldCorners(up);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(up[i].x, before[i].x, 0.5f);  // lifted where it stood, at its size
        EXPECT_NEAR(up[i].y, before[i].y, 0.5f);
    }
    Tap(otherButton->gameObject());  // one of the other buttons closes it too
    EXPECT_FALSE(highlight->gameObject()->activeSelf());
    EXPECT_EQ(g->transform()->parent(), row->transform());
    EXPECT_EQ(otherButton->gameObject()->transform()->parent(), row->transform());
    EXPECT_EQ(g->transform()->GetSiblingIndex(), sibling);
    host.Step();
    // The corners are compared as well as the parent, since the right parent with a changed anchor
    // or size would still leave the button misplaced.
    Vec2 after[4];
    rt->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.5f);
        EXPECT_NEAR(after[i].y, before[i].y, 0.5f);
    }
    // Closing through OtherButton must not fire PlayButton's action.
    EXPECT_EQ(plays, 0);
}

TEST_F(HighlightTest, TheUpgradeMessageShowsItsOwnPlate) {
    highlight->SetHighButton(button);
    highlight->Activate(TutorialUIHighlight::HighlightMessageType::UpgradeHealth, 0, true);
    host.Step(2);
    EXPECT_TRUE(highlight->upgradePlate->activeInHierarchy());
    EXPECT_TRUE(highlight->defaultPlate->activeInHierarchy());  // the general one shows in every case
    // The overlay fades in on real time, and the pointing hand bobs towards the control.
    host.AdvanceRealtime(highlight->fadeSeconds + 0.05);
    // The extra 0.05 s carries the clock past the end of the fade, where alpha must rest at 1.
    EXPECT_FLOAT_EQ(highlight->fadeGroups.front()->alpha, 1);
    EXPECT_TRUE(highlight->hand->gameObject()->activeInHierarchy());
}

}  // namespace tv::test
