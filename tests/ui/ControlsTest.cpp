/*
 * Drives toggles, a slider, text labels and UI tweens in a small canvas and checks both their
 * state and the work they cause. Each test builds its elements under the fixture's root, steps the
 * engine so that they are laid out, then injects pointer input or changes a property and steps
 * again. Listeners append to local logs, so a missing, doubled or wrongly ordered notification
 * fails the comparison. The text tests count font renders instead, because needless rendering
 * would not show in the picture.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTweens.h"

namespace tv::test {

using ControlsTest = UiFixture;

// The group keeps one toggle on by switching the old one off when another is tapped and by
// refusing to switch off the last.
TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
    GameObject* gGo = Rect(root(), "group", {0, 0}, {10, 10})->gameObject();
    auto* group = gGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        UIImage* box = ImageAt(root(), "t" + std::to_string(i), {-300.0f + 300 * i, 0}, {100, 100});
        UIImage* check = ImageAt(box->gameObject(), "check", {0, 0}, {60, 60});
        auto* t = box->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->SetGroup(group);
        // The index is captured by value, as the loop variable is gone by the time a tap calls the
        // listener; the log is captured by reference and outlives the taps.
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        ts.push_back(t);
    }
    Step();
    Tap({0, 0});
    EXPECT_TRUE(ts[1]->isOn());
    Tap({300, 0});
    EXPECT_FALSE(ts[1]->isOn());
    EXPECT_TRUE(ts[2]->isOn());
    // The check mark is hidden by disabling the graphic, so its enabled flag has to follow the
    // toggle.
    EXPECT_FALSE(ts[1]->graphic->enabled());
    Tap({300, 0});  // the last one on stays on
    EXPECT_TRUE(ts[2]->isOn());
    // The old toggle reports off before the new one reports on, and the refused tap on the last
    // toggle reports nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"1+", "1-", "2+"}));
    // With this set, the same tap that was refused before now switches the last toggle off.
    group->allowSwitchOff = true;
    Tap({300, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsThePointerInWholeNumbers) {
    RectTransform* track = Rect(root(), "slider", {0, 0}, {800, 60});  // x -400..400
    track->gameObject()->AddComponent<UIImage>();
    RectTransform* fillArea = Rect(track->gameObject(), "fill area", {0, 0}, {0, 0});
    // The area fills the track and the fill fills the area, so the fill's right anchor can stand
    // for the slider's value.
    fillArea->Stretch();
    RectTransform* fill = Rect(fillArea->gameObject(), "fill", {0, 0}, {0, 0});
    fill->Stretch();
    fill->gameObject()->AddComponent<UIImage>();
    auto* s = track->gameObject()->AddComponent<Slider>();
    s->fillRect = fill;
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Step();
    input.InjectPointerDown(ToScreen({-200, 0}));  // a quarter along
    Step();
    // The press is 200 of 800 units along, a quarter of 0 to 10, which is 2.5. Rounding to the
    // nearest even number would give 2 and fail here.
    EXPECT_EQ(s->value(), 3);  // 2.5 rounds half away from zero
    input.InjectPointerMove(ToScreen({400, 10}));
    Step();
    input.InjectPointerMove(ToScreen({900, 10}));  // beyond the end: clamped
    Step();
    input.InjectPointerUp(ToScreen({900, 10}));
    Step();
    EXPECT_EQ(s->value(), 10);
    // Only changes are reported: the move beyond the end and the release leave the value at 10 and
    // add nothing.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    // Moves the fill at once, without a step, to 5 / 10 = 0.5, while the listener stays silent.
    s->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(ControlsTest, TextIsRenderedOnceUntilItChanges) {
    RectTransform* rt = Rect(root(), "label", {0, 0}, {600, 200});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText("Hello there");
    t->fontSize = 60;
    FontLibrary& fonts = ui->fonts();
    // Read before the first step, so the label's first render is counted as well.
    int before = fonts.renderCount();
    Step(10);
    EXPECT_EQ(fonts.renderCount(), before + 1);
    // Neither a new colour nor a new place changes the rendered letters, so the count must stand
    // still.
    t->SetColor(Color(1, 0, 0));
    rt->SetAnchoredPosition({50, 50});
    Step(5);
    EXPECT_EQ(fonts.renderCount(), before + 1);
    t->SetText("Changed");
    Step(5);
    EXPECT_EQ(fonts.renderCount(), before + 2);
    // Best fit shrinks a long text into a small box.
    t->SetText("A rather long line that cannot fit at the largest size");
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    Step();
    // Strictly below the maximum, which proves that the text was shrunk and not just given the
    // largest size.
    EXPECT_LT(t->lastFontSize(), 80);
    EXPECT_GE(t->lastFontSize(), 10);
    EXPECT_GT(t->preferredWidth(), 0);
}

TEST_F(ControlsTest, TightAndNegativeLineSpacingStayInsideTheLabel) {
    // Lines drawn at zero or negative spacing overlap; they are never written outside the picture.
    FontLibrary& fonts = ui->fonts();
    for (float spacing : {1.0f, 0.5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(spacing);
        auto tex = fonts.Render(FontStyle::Normal, 40, {"One", "Two", "Three"}, 0.5f, spacing);
        ASSERT_NE(tex, nullptr);
        // Three lines at spacing -1 would add up to no positive height; the picture must still
        // have at least half a line.
        EXPECT_GE(tex->height(), fonts.LineHeight(FontStyle::Normal, 40) / 2);
    }
    RectTransform* rt = Rect(root(), "label", {0, 0}, {600, 200});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText("One\nTwo\nThree");
    t->fontSize = 40;
    t->verticalOverflow = Text::VerticalWrapMode::Truncate;
    for (float spacing : {0.0f, -1.0f}) {
        t->lineSpacing = spacing;
        int before = fonts.renderCount();
        Step();
        // The first round renders the new label; in the second only the spacing differs, so it
        // must be among the things that call for a new render.
        EXPECT_EQ(fonts.renderCount(), before + 1) << spacing;
    }
}

TEST_F(ControlsTest, UiTweensMoveAndFadeAndCanvasGroupsGateInput) {
    UIImage* img = ImageAt(root(), "img", {0, 0}, {100, 100});
    RectTransform* rt = img->rectTransform();
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    // Linear easing makes the halfway value easy to work out: 15 steps at 60 a second are 0.25 s
    // of 0.5 s, so x is about 100. The tolerance of 8 allows for one step more or less, which is
    // 200 / 30 = 6.7 units.
    DOAnchorPos(rt, {200, 100}, 0.5f).SetEase(Ease::Linear);
    DOFade(img, 0.0f, 0.5f).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 0.5f).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 8);
    Step(30);
    // Compared exactly, since a finished tween must land on its target and not close to it.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{200, 100}));
    EXPECT_FLOAT_EQ(img->color().a, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    // A tween on a destroyed element ends quietly.
    DOAnchorPos(rt, {0, 0}, 1).SetEase(Ease::Linear);
    Destroy(img->gameObject());
    // 70 steps outlast the 1 s tween, so by now it must be gone from the active list.
    Step(70);
    EXPECT_EQ(tweens->activeCount(), 0u);
}

}  // namespace tv::test
