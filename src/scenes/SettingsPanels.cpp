/*
 * Builds the menus' sound and music panel and the developer panel from UiKit pieces, with sizes,
 * places and words taken from a SettingsLayout. BuildSettingsPanel makes the controls and returns
 * them as SettingsPanelParts; their clicks reach a SettingsUIManager once WireSettingsPanel has
 * bound them. BuildDeveloperPanel does both steps in one go: it lays rows downwards with a running
 * y, stores the setting controls in a DeveloperSettings and binds their changes to it. Callbacks
 * that call a manager hold a Ref to it and test that Ref before use.
 */
#include "scenes/SettingsPanels.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/PressFeedback.h"
#include "session/SceneLoading.h"
#include "shell/DeveloperSettings.h"
#include "shell/SettingsUIManager.h"

namespace tv {

SettingsLayout SettingsLayout::Load(const Engine& engine) {
    // The defaults written in the header are in place first; the JSON is then read over them, so a
    // key absent from it leaves its default standing.
    SettingsLayout l;
    SceneData::Load(SceneData::UiFile(engine, "settings"), l);
    return l;
}

namespace {

// Hangs a rectangle from the middle of the parent's top edge. The pivot is the centre, so y is the
// row's centre line and goes negative downwards: -200 puts the centre 200 below the edge.
UiRect TopRow(Vec2 size, float y) {
    return UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, y}, size};
}
UiRect At(Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    return UiRect{anchor, {-1, -1}, pivot, pos, size};
}

// The pieces of one row that the manager needs later; the card and the label are not kept.
struct SwitchRow {
    UIImage* on = nullptr;
    UIImage* off = nullptr;
    Toggle* toggle = nullptr;
};

// Both icons go in the same spot, the off one from the sprite named icon + "_off" ("sound" and
// "sound_off"). Neither is hidden here; the manager receives both objects.
SwitchRow MakeSwitchRow(UiKit& kit, Transform* card, const SettingsLayout::Panel& l, const std::string& name,
                        const std::string& label, const std::string& icon, float y) {
    SwitchRow r;
    UiCard row = kit.Card(card, name, TopRow(l.rowSize, y), l.rowStyle);
    // Measured from the row's left edge: with an icon of 76 its centre is at 40 + 38 = 78, so it
    // covers 40 to 116, and the label starts at 80 + 76 = 156, 40 after it.
    const Vec2 iconAt{40 + l.iconSize * 0.5f, 0};
    const Vec2 iconSize{l.iconSize, l.iconSize};
    r.on = kit.Icon(row.root->transform(), "On", At({0, 0.5f}, {0.5f, 0.5f}, iconAt, iconSize), icon,
                    l.iconColor);
    r.off = kit.Icon(row.root->transform(), "Off", At({0, 0.5f}, {0.5f, 0.5f}, iconAt, iconSize),
                     icon + "_off", l.iconOffColor);
    kit.Label(row.root->transform(), "Label",
              At({0, 0.5f}, {0, 0.5f}, {80 + l.iconSize, 0}, {360, l.rowSize.y}), label, l.rowLabel);
    UiSwitch s =
        kit.Switch(row.root->transform(), "Switch", At({1, 0.5f}, {1, 0.5f}, {-40, 0}, l.switchSize), true);
    r.toggle = s.toggle;
    return r;
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(UiKit& kit, Transform* parent, const SettingsLayout::Panel& l) {
    SettingsPanelParts p;
    p.panel = kit.Panel(parent, "SettingsPanel", l.card, l.cardStyle);
    Transform* card = p.panel.card.root->transform();
    kit.Label(card, "Title", l.title);
    SwitchRow sound = MakeSwitchRow(kit, card, l, "SoundRow", l.soundLabel, "sound", l.firstRowY);
    // One rowGap further down: -200 - 170 = -370 with the default layout. Rows 150 tall then have
    // 20 between them.
    SwitchRow music = MakeSwitchRow(kit, card, l, "MusicRow", l.musicLabel, "music", l.firstRowY - l.rowGap);
    p.soundToggle = sound.toggle;
    p.soundOnImg = sound.on;
    p.soundOffImg = sound.off;
    p.musicToggle = music.toggle;
    p.musicOnImg = music.on;
    p.musicOffImg = music.off;
    p.closeButton = kit.Button(card, "CloseButton", l.closeButton).button;
    return p;
}

// Dereferences the images, switches and button without a check, so the parts must come from
// BuildSettingsPanel. The returned manager belongs to `owner`, not to the caller.
SettingsUIManager* WireSettingsPanel(const SettingsPanelParts& p, GameObject& owner) {
    auto* m = owner.AddComponent<SettingsUIManager>();
    m->settingsPanelAnim = p.panel.animator;
    m->soundOnImg = p.soundOnImg->gameObject();
    m->soundOffImg = p.soundOffImg->gameObject();
    m->musicOnImg = p.musicOnImg->gameObject();
    m->musicOffImg = p.musicOffImg->gameObject();
    m->soundToggle = p.soundToggle;
    m->musicToggle = p.musicToggle;
    Ref<SettingsUIManager> r(m);
    // The switches' own clicks stay silent: the manager plays the click after the change.
    p.soundToggle->clickSound = false;
    p.musicToggle->clickSound = false;
    // The new value is dropped: ToggleSound takes no state, so it has to be called exactly once
    // for each change. The music switch works the same way.
    p.soundToggle->onValueChanged.AddBinding(m, [r](bool) {
        if (r) r->ToggleSound();
    });
    p.musicToggle->onValueChanged.AddBinding(m, [r](bool) {
        if (r) r->ToggleMusic();
    });
    p.closeButton->onClick.AddBinding(m, [r] {
        // ToggleSettingsPanel works in both directions, so without the test of settingsPanelOpened
        // a click on a panel already marked closed would open it again.
        if (r && r->settingsPanelOpened) r->ToggleSettingsPanel();
    });
    return m;
}

// Rows are placed from top to bottom, so the order of the calls below is the order on screen. With
// the default layout y runs -180, -330, -480, -630, -780 and -990.
DeveloperSettings* BuildDeveloperPanel(UiKit& kit, Transform* parent, const SettingsLayout::Developer& l) {
    RectTransform* root = kit.Fill(parent, "DeveloperPanel");
    root->gameObject()->AddComponent<UIImage>()->SetColor(kit.theme().palette.overlay);
    UiCard card = kit.Card(root->transform(), "Card", l.card, l.cardStyle);
    Transform* c = card.root->transform();
    kit.Label(c, "Title", l.title);
    auto* dev = root->gameObject()->AddComponent<DeveloperSettings>();
    // The component sits on the very object it shows and hides.
    dev->settingsPanel = root->gameObject();
    Ref<DeveloperSettings> d(dev);
    const float w = l.sliderSize.x;
    float y = l.firstRowY;

    // TopRow centres everything on x = 0, so both parts are moved sideways afterwards. With w =
    // 800 and a switch of 150, the label is 630 wide and centred at -85 (-400 to 230), and the
    // switch is centred at 325 (250 to 400).
    auto switchRow = [&](const std::string& name, const std::string& label, float at) {
        kit.Label(c, name + "Label", TopRow({w - l.switchSize.x - 20, l.switchSize.y}, at), label, l.label)
            ->rectTransform()
            ->SetAnchoredPosition({-(l.switchSize.x + 20) * 0.5f, at});
        UiSwitch s = kit.Switch(c, name, TopRow(l.switchSize, at), false);
        s.root->SetAnchoredPosition({(w - l.switchSize.x) * 0.5f, at});
        return s.toggle;
    };
    // Unlike switchRow, this reads the shared y and moves it down itself, so the caller must not
    // step it again. For y = -330 the text is at -296, the slider at -370, and the next row starts
    // from -480.
    auto sliderRow = [&](const std::string& name, const std::string& label, float min, float max, bool whole,
                         Text*& valueOut) {
        kit.Label(c, name + "Label", TopRow({w, 56}, y + 34), label, l.label);
        // Uses the same rectangle as the label; the default styles align one left and the other
        // right, so they share a line.
        valueOut = kit.Label(c, name + "Value", TopRow({w, 56}, y + 34), "", l.value);
        UiSlider s = kit.Slider(c, name, TopRow(l.sliderSize, y - 40), min, max, whole, min);
        y -= l.rowGap;
        return s.slider;
    };

    dev->settingsOnTgl = switchRow("SettingsOn", l.settingsOnLabel, y);
    y -= l.rowGap;
    // Halfway between the first switch and the first slider: -330 + 75 = -255. The cover starts
    // here, which leaves the switch that lifts it within reach.
    const float editableTop = y + l.rowGap * 0.5f;
    // Scratch output for sliderRow. Each call overwrites it, so it is copied into its field before
    // the next call.
    Text* value = nullptr;
    dev->ballSpeedSlider =
        sliderRow("BallSpeed", l.ballSpeedLabel, l.ballSpeedMin, l.ballSpeedMax, false, value);
    dev->ballSpeedTxt = value;
    dev->camSpeedSlider = sliderRow("CamSpeed", l.camSpeedLabel, l.camSpeedMin, l.camSpeedMax, false, value);
    dev->camSpeedTxt = value;
    dev->stepToColorSlider =
        sliderRow("StepToColor", l.stepToColorLabel, l.stepToColorMin, l.stepToColorMax, true, value);
    dev->stepToColorTxt = value;

    // The controls: three chips of which one is on.
    kit.Label(c, "ControlsLabel", TopRow({w, 56}, y + 20), l.controlsLabel, l.label);
    auto* group = card.root->gameObject()->AddComponent<ToggleGroup>();
    dev->controlsTglGroup = group;
    // chips, actions and l.controlNames are matched by index; a change of order has to be made in
    // all three.
    Ref<Toggle>* chips[] = {&dev->rectTgl, &dev->lineRestrTgl, &dev->lineFreeTgl};
    void (DeveloperSettings::*actions[])() = {&DeveloperSettings::ToggleRectChanged,
                                              &DeveloperSettings::ToggleLineRestChanged,
                                              &DeveloperSettings::ToggleLineFreeChanged};
    for (int i = 0; i < 3; ++i) {
        // Gives -284, 0 and 284 for chips 260 wide with 24 between them.
        const float x = (static_cast<float>(i) - 1) * (l.chipSize.x + 24);
        // A list with fewer than three names leaves the remaining chips without text, and extra
        // names are ignored.
        const std::string name =
            i < static_cast<int>(l.controlNames.size()) ? l.controlNames[static_cast<size_t>(i)] : "";
        RectTransform* chip = kit.Element(c, "Control" + std::to_string(i), TopRow(l.chipSize, y - 60));
        chip->SetAnchoredPosition({x, y - 60});
        // The chip's own image is fully clear. What is seen lies under "Visual", so the press
        // feedback can act on the drawing apart from the element that holds the Toggle.
        chip->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());
        RectTransform* visual = kit.Fill(chip->transform(), "Visual");
        UIImage* off = kit.Rounded(kit.Fill(visual->transform(), "Off"), l.chipOff, l.chipSize.y * 0.5f);
        UIImage* on = kit.Rounded(kit.Fill(visual->transform(), "On"), l.chipOn, l.chipSize.y * 0.5f);
        kit.Label(visual->transform(), "Label", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, name,
                  l.chipLabel);
        auto* t = chip->gameObject()->AddComponent<Toggle>();
        t->targetGraphic = off;
        t->graphic = on;
        t->SetGroup(group);
        auto* press = chip->gameObject()->AddComponent<PressFeedback>();
        press->control = t;
        press->visual = visual->transform();
        *chips[i] = t;
        auto action = actions[i];
        // A chip that goes off reports a change too; testing isOn lets just the newly chosen one
        // run its action. The action is copied because the array ends with this function.
        t->onValueChanged.AddBinding(dev, [d, action](bool isOn) {
            if (d && isOn) (d.get()->*action)();
        });
    }
    // The chips were placed 60 below y, so this row takes 60 more than the others: -780 - 210 =
    // -990.
    y -= l.rowGap + 60;
    dev->restrictCamTgl = switchRow("RestrictCam", l.restrictCamLabel, y);
    // Here -990 - 75 = -1065, so the cover is 810 tall and centred at -660. It takes in the
    // sliders, the chips and the camera switch.
    const float editableBottom = y - l.rowGap * 0.5f;

    // While developer settings are off, a cover keeps the controls under it from being used.
    RectTransform* blocker = kit.Element(
        c, "Blocker", TopRow({w + 40, editableTop - editableBottom}, (editableTop + editableBottom) * 0.5f));
    // Being a raycast target is what stops the pointer here. The close and level buttons lie lower
    // on the card, outside the cover.
    kit.Rounded(blocker, l.blocker, 30)->raycastTarget = true;
    // The note sits on a chip of its own, so it reads over the controls it covers.
    UiCard note = kit.Card(
        blocker->transform(), "Note",
        UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {w - 40, l.blockerText.size * 2.4f}},
        UiCardStyle{kit.theme().palette.cardRaised, l.blockerText.size * 1.2f, true, {1, 1, 1, 0.1f}});
    kit.Label(note.root->transform(), "Message", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}},
              l.blockerMessage, l.blockerText);
    dev->settingsBlocker = blocker->gameObject();

    // These are bound after the controls, value texts and blocker have been stored in dev, so a
    // change cannot reach it half filled.
    dev->ballSpeedSlider->onValueChanged.AddBinding(dev, [d](float) {
        if (d) d->BallSpeedSliderChanged();
    });
    dev->camSpeedSlider->onValueChanged.AddBinding(dev, [d](float) {
        if (d) d->CamSpeedSliderChanged();
    });
    dev->stepToColorSlider->onValueChanged.AddBinding(dev, [d](float) {
        if (d) d->StepToColorSliderChanged();
    });
    dev->settingsOnTgl->onValueChanged.AddBinding(dev, [d](bool) {
        if (d) d->ToggleSettingsOnChanged();
    });
    dev->restrictCamTgl->onValueChanged.AddBinding(dev, [d](bool) {
        if (d) d->ToggleCamRestrictedChanged();
    });
    UiButton close = kit.Button(c, "CloseButton", l.closeButton);
    close.button->onClick.AddBinding(dev, [d] {
        if (d) d->Close();
    });
    // The older level pickers; leaving stores the settings as closing does.
    Engine& engine = kit.scene().engine();
    // Adds no button when the scene is not registered, so the panel also works in a program with
    // fewer scenes. The click holds its own copy of the scene name and asks for the active scene
    // when pressed, not when built.
    auto picker = [&](const char* name, const UiButtonDef& def, const char* scene) {
        if (!engine.scenes().Has(scene)) return;
        Engine* e = &engine;
        const std::string target = scene;
        kit.Button(c, name, def).button->onClick.AddBinding(dev, [e, target] {
            SceneLoading::LoadDirect(*e, target, e->scenes().ActiveSceneName());
        });
    };
    picker("LevelGridButton", l.levelGridButton, "LevelGrid");
    picker("LevelListButton", l.levelListButton, "LevelList");
    root->gameObject()->SetActive(false);
    return dev;
}

}  // namespace tv
