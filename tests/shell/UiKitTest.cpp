/*
 * Tests the shared UI building blocks in a running scene: buttons, counters, long presses,
 * switches and panels, and the loader that fills style structs from JSON. Each control is made
 * through the kit on one canvas, driven by injected pointer input, a trigger or a direct call, and
 * checked after its animation has had time to end. Waits are mostly taken from the theme's own
 * durations plus a margin, so changing those times in the data does not break the tests.
 */
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "scenes/GameSceneHud.h"
#include "scenes/LevelPathLayout.h"
#include "scenes/ResultPanelTemplates.h"
#include "scenes/SettingsPanels.h"
#include "scenes/kit/LongPress.h"
#include "scenes/kit/PressFeedback.h"
#include "scenes/kit/SwitchLook.h"
#include "scenes/kit/UiCounter.h"
#include "scenes/kit/UiKit.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

class UiKitTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(host.Load("Empty"));
        kit = std::make_shared<UiKit>(host.scene(), UiTheme::Load(host.engine()));
        root = kit->Canvas("Canvas");
    }
    // Puts a control of the given size in the middle of its parent, well away from the screen
    // corner that the long-press test uses as a point outside.
    static UiRect Centre(Vec2 size) { return UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, size}; }
    std::shared_ptr<UiKit> kit;
    Transform* root = nullptr;
};

TEST_F(UiKitTest, AButtonShrinksWhilePressedAndSpringsBackItsHitAreaStill) {
    UiButton b = kit->Button(root, "B", Centre({400, 160}), kit->theme().Button("primary"), "Go", "play");
    ASSERT_TRUE(b.icon && b.label);
    int clicks = 0;
    b.button->onClick.AddListener([&] { ++clicks; });
    // Runs a frame before the position is read, so the pointer is aimed at where the button has
    // been laid out.
    host.Step();
    auto* press = b.root->gameObject()->GetComponent<PressFeedback>();
    const Vec2 at = ScreenCentre(b.root->gameObject());
    Input* in = host.engine().Get<Input>();
    in->InjectPointerDown(at);
    host.AdvanceRealtime(0.3);
    EXPECT_FLOAT_EQ(press->currentScale(), kit->theme().motion.pressScale);
    // Only the visual child shrinks. If the root shrank with it, a pointer near the edge could
    // slip off the button in the middle of a press.
    EXPECT_FLOAT_EQ(b.visual->localScale().x, kit->theme().motion.pressScale);
    EXPECT_FLOAT_EQ(b.root->transform()->localScale().x, 1);  // the hit area stays
    in->InjectPointerUp(at);
    host.AdvanceRealtime(0.3);
    EXPECT_FLOAT_EQ(b.visual->localScale().x, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, ACounterCountsUpAndLandsOnItsValue) {
    UiCounter* c = kit->Counter(root, "C", Centre({300, 100}), UiTextStyle{}, 0);
    host.Step();
    c->Show(500);
    // Three frames are enough to have left 0 but not to arrive, which shows that the value is
    // counted up and not set at once.
    host.Step(3);
    EXPECT_GT(c->shown(), 0);
    EXPECT_LT(c->shown(), 500);
    host.AdvanceRealtime(kit->theme().motion.countSeconds + 0.1);
    EXPECT_EQ(c->shown(), 500);
    EXPECT_EQ(c->text->text(), "500");
    // With false the value appears without counting, so no time has to pass before the check.
    c->Show(7, false);
    EXPECT_EQ(c->text->text(), "7");
}

TEST_F(UiKitTest, ALongPressFiresOnceAndNotWhenThePointerLeavesEarly) {
    Text* t = kit->Label(root, "Hold", Centre({400, 200}), "hold me", UiTextStyle{});
    // Lets the label receive the pointer, without which the hold would not be noticed.
    t->raycastTarget = true;
    auto* hold = t->gameObject()->AddComponent<LongPress>();
    hold->seconds = 0.5f;
    int fired = 0;
    hold->onLongPress.AddListener([&] { ++fired; });
    host.Step();
    const Vec2 at = ScreenCentre(t->gameObject());
    Input* in = host.engine().Get<Input>();
    in->InjectPointerDown(at);
    // Held for 0.3 s of the needed 0.5 s, then moved off for another 0.5 s. A timer that ignored
    // the pointer leaving would reach 0.8 s and fire.
    host.AdvanceRealtime(0.3);
    in->InjectPointerMove({5, 5});  // off it
    host.AdvanceRealtime(0.5);
    in->InjectPointerUp({5, 5});
    host.Step();
    EXPECT_EQ(fired, 0);
    in->InjectPointerDown(at);
    // Three times the needed hold, so a press that fired again every 0.5 s would be counted more
    // than once.
    host.AdvanceRealtime(1.5);
    in->InjectPointerUp(at);
    host.Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(UiKitTest, ASwitchSlidesItsKnobAndTakesTheOnColour) {
    UiSwitch s = kit->Switch(root, "S", Centre({150, 80}), false);
    host.Step();
    auto* look = s.root->gameObject()->GetComponent<SwitchLook>();
    EXPECT_FLOAT_EQ(look->position(), 0);
    s.toggle->SetIsOn(true);
    host.AdvanceRealtime(0.3);
    // The position runs from 0 for off to 1 for on, and the knob then rests to the right of its
    // anchor, hence an x above 0.
    EXPECT_FLOAT_EQ(look->position(), 1);
    EXPECT_EQ(s.track->color(), kit->theme().palette.accent);
    EXPECT_GT(RectTransform::Get(s.knob->gameObject())->anchoredPosition().x, 0);
}

TEST_F(UiKitTest, APanelOpensAndClosesOnItsTriggersAndLetsThePointerThroughWhenClosed) {
    UiPanel p = kit->Panel(root, "P", Centre({600, 400}), UiCardStyle{});
    host.Step();
    // A closed panel still exists in the scene, so it must not block raycasts, or it would take
    // the pointer from the controls beneath it.
    EXPECT_FALSE(p.group->blocksRaycasts);
    p.animator->SetTrigger("open");
    host.AdvanceRealtime(kit->theme().motion.panelOpenSeconds + 0.1);
    EXPECT_FLOAT_EQ(p.group->alpha, 1);
    EXPECT_TRUE(p.group->blocksRaycasts);
    p.animator->SetTrigger("close");
    host.AdvanceRealtime(kit->theme().motion.panelCloseSeconds + 0.1);
    EXPECT_TRUE(p.animator->IsInState("Closed"));
    EXPECT_FALSE(p.group->blocksRaycasts);
}

TEST_F(UiKitTest, SceneDataKeepsItsDefaultsForWhatAFileGetsWrong) {
    const auto dir = host.dataDir();
    auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller gets the path and reads it.
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    UiTextStyle style;
    EXPECT_TRUE(SceneData::Load(write("good.json", R"({"size": 50, "bold": true})"), style));
    EXPECT_EQ(style.size, 50);
    EXPECT_TRUE(style.bold);
    UiTextStyle wrong;
    // One bad value makes the result false but does not undo the rest: size keeps its default,
    // while color and align are applied. The colour has three numbers, and its alpha comes out as
    // 1.
    EXPECT_FALSE(SceneData::Load(
        write("wrong.json", R"({"size": "big", "color": [1, 1, 1], "align": "LowerRight"})"), wrong));
    EXPECT_EQ(wrong.size, UiTextStyle{}.size);  // the wrong value is skipped
    EXPECT_EQ(wrong.color, Color(1, 1, 1, 1));  // the good ones are taken
    EXPECT_EQ(wrong.align, TextAnchor::LowerRight);
    UiTextStyle broken;
    // Text that cannot be parsed leaves the struct as it was, and a file that does not exist also
    // returns false.
    EXPECT_FALSE(SceneData::Load(write("broken.json", "{ not json"), broken));
    EXPECT_EQ(broken.size, UiTextStyle{}.size);
    EXPECT_FALSE(SceneData::Load(dir / "missing.json", broken));
    // The shipped files read cleanly: every key known, every value of its type.
    const Engine& e = host.engine();
    // Filled through SceneData::Load directly, because its result tells whether a file was read
    // cleanly, while UiTheme::Load hands back just the theme.
    UiTheme theme;
    LevelPathLayout path;
    SettingsLayout settings;
    GameHudLayout hud;
    ResultButtonsLayout buttons;
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(e, "theme"), theme));
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(e, "level_selection"), path));
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(e, "settings"), settings));
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(e, "game_scene"), hud));
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(e, "result_buttons"), buttons));
}

}  // namespace
}  // namespace tv::test
