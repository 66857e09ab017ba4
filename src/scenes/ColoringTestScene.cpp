/*
 * Builds the tuning scene in code: camera, canvas, a ColoringTestManager on that canvas, then one
 * card filled from top to bottom with sliders, toggles, buttons and a colour swatch. The manager
 * comes before the controls because they are stored in its fields and call its methods. Callbacks
 * keep it as a Ref and look it up each time they fire, doing nothing if it is gone. Vertical
 * places come from a cursor that moves down the card, so the order of the statements is the order
 * on screen.
 */
#include "scenes/ColoringTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "colouring/ColoringTestManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/view/ColorTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "scenes/ColoringTestLook.h"
#include "scenes/ColorizerSceneKit.h"
#include "scenes/ColorizerSceneLook.h"
#include "scenes/kit/SceneData.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {

namespace {

// What a row hands back to its caller: the slider to listen to and the text that shows its value.
struct Row {
    Slider* slider = nullptr;
    Text* value = nullptr;
};

// One tuning value: its name, the kit's slider over the row and the value beside it.
Row SliderRow(ColorizerSceneKit& kit, const ColoringTestLook& t, Transform* parent, const std::string& name,
              float y, const ColoringTestLook::Range& range) {
    Row row;
    // Positions count from the card's middle. With a row width of 920 the name's box is centred at
    // -460 + 170 = -290 and spans -460 to -120; the value's box is centred at 390 and spans 320 to
    // 460, so both end flush with the row.
    kit.Label(parent, name + "Label", {-t.rowWidth / 2 + 170, y}, {340, t.rowHeight}, name, t.textSize,
              t.text, false);
    UiSlider s = kit.kit().Slider(
        parent, name + "Slider",
        UiRect{{0.5f, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {t.sliderX, y}, {t.sliderWidth, t.handleSize}},
        range.min, range.max, range.whole, range.min);
    row.slider = s.slider;
    // Left empty here: the row does not format its number, so whoever receives the text has to
    // write it.
    row.value = kit.Label(parent, name + "Value", {t.rowWidth / 2 - 70, y}, {140, t.rowHeight}, "",
                          t.textSize, t.text, true);
    return row;
}

}  // namespace

void BuildColoringTestScene(Scene& scene) {
    Engine& engine = scene.engine();
    const ColorizerSceneLook look = ColorizerSceneLook::Load(engine);
    const ColoringTestLook t = ColoringTestLook::Load(SceneData::UiFile(engine, "coloring_test"));
    ColorizerSceneKit kit(scene, look);

    GameObject* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->SetBackgroundColor(look.background);
    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The whole panel fits on a tablet too: the height is kept on screens wider than 9:16.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    canvasGo->AddComponent<GraphicRaycaster>();
    Transform* canvas = canvasGo->transform();

    // Created before any control, since the rows, toggles and buttons below are written into its
    // fields.
    auto* manager = canvasGo->AddComponent<ColoringTestManager>();
    Ref<ColoringTestManager> m = manager;
    // The test pictures: the first ones of the list, with their views.
    if (ColorizersProgression* p = ColorizersProgression::Instance.get())
        for (int i = 0; i < t.testPictures && i < static_cast<int>(p->colorizers.size()); ++i) {
            // The panel works on a Colorizer object of its own, made from the progression's entry,
            // and reads the state for that copy.
            auto copy = std::make_shared<Colorizer>(*p->colorizers[static_cast<size_t>(i)]);
            copy->LoadStateFromXml();
            // Read from the copy before the next line moves the pointer away. Both lists grow
            // together, so one index means the same picture in each.
            manager->testColPicUIs.push_back(copy->uiMyPicPrefName);
            manager->testColorizers.push_back(std::move(copy));
        }

    RectTransform* card = kit.Card(canvas, "Panel", {0, t.panelY}, t.panel);
    kit.Label(card->transform(), "Title", {0, t.panel.y / 2 - 90}, {t.panel.x - 80, 90}, "Colouring tuning",
              look.panelTitleSize, look.cardText, true);
    // Middle of the first row, 200 under the card's top edge: 1700 / 2 - 200 = 650 with the
    // default panel.
    float y = t.panel.y / 2 - 200;
    // Gives the current row's y and moves the cursor down one row. With the default sizes the
    // calls return 650, 534, 418 and so on.
    auto next = [&] {
        const float at = y;
        y -= t.rowHeight + t.rowGap;
        return at;
    };
    Row sens = SliderRow(kit, t, card->transform(), "Tap circle", next(), t.sensitivity);
    Row whole = SliderRow(kit, t, card->transform(), "Replay (s)", next(), t.replayWhole);
    Row dec = SliderRow(kit, t, card->transform(), "  + tenths", next(), t.replayTenths);
    Row pause = SliderRow(kit, t, card->transform(), "Longest pause", next(), t.maxPause);
    Row piece = SliderRow(kit, t, card->transform(), "Replay fade", next(), t.onePiece);
    Row manual = SliderRow(kit, t, card->transform(), "Paint fade", next(), t.manualTime);
    manager->sensitivitySlider = sens.slider;
    manager->sensitivityText = sens.value;
    // The two replay sliders make up one time, so they share the text in the tenths row.
    manager->slowTotalWholeSlider = whole.slider;
    manager->slowTotalDecSlider = dec.slider;
    manager->slowTotalText = dec.value;
    manager->maxPauseSlider = pause.slider;
    manager->maxPauseText = pause.value;
    manager->onePieceSlider = piece.slider;
    manager->onePieceText = piece.value;
    manager->manualTimeSlider = manual.slider;
    manager->manualTimeText = manual.value;
    // Turns a manager method without arguments into a slider listener. The new value is dropped,
    // because the manager holds the sliders and can read them itself.
    auto on = [m](void (ColoringTestManager::*fn)()) {
        return [m, fn](float) {
            if (ColoringTestManager* p = m.get()) (p->*fn)();
        };
    };
    // Bound after the manager's fields are filled, so a handler finds its slider and text in
    // place.
    sens.slider->onValueChanged.AddBinding(on(&ColoringTestManager::SliderValueChanged));
    whole.slider->onValueChanged.AddBinding(on(&ColoringTestManager::SlowTotalWholeSldChanged));
    dec.slider->onValueChanged.AddBinding(on(&ColoringTestManager::SlowTotalDecSldChanged));
    pause.slider->onValueChanged.AddBinding(on(&ColoringTestManager::SlowColorMaxPauseSldChanged));
    piece.slider->onValueChanged.AddBinding(on(&ColoringTestManager::SlowColor1PiecSldChanged));
    manual.slider->onValueChanged.AddBinding(on(&ColoringTestManager::ColorManualTimeSldChanged));

    // The three picking methods, one at a time.
    const float ty = next();
    auto* group = card->gameObject()->AddComponent<ToggleGroup>();
    manager->toggleGroup = group;
    // Three parallel arrays: index i ties a caption to the manager's field for the toggle and to
    // the method it picks, so their orders must stay the same.
    const char* names[3] = {"Pixels", "Field", "Both"};
    Ref<Toggle>* slots[3] = {&manager->toggleM1, &manager->toggleM2, &manager->toggleM3};
    void (ColoringTestManager::*picks[3])() = {&ColoringTestManager::ToglleM1, &ColoringTestManager::ToglleM2,
                                               &ColoringTestManager::ToglleM3};
    for (int i = 0; i < 3; ++i) {
        // Spreads the boxes around the card's middle: a gap of 300 puts them at -300, 0 and 300,
        // with 20 free between neighbours.
        const float x = (static_cast<float>(i) - 1) * t.toggleGap;
        RectTransform* box = kit.Box(card->transform(), std::string("Method") + names[i], {0.5f, 0.5f},
                                     {x, ty}, {t.toggleGap - 20, t.rowHeight});
        box->gameObject()->AddComponent<UIImage>()->SetColor(look.secondary);
        RectTransform* mark = kit.Stretch(box->transform(), "On", 0, 0);
        auto* markImg = mark->gameObject()->AddComponent<UIImage>();
        markImg->SetColor(look.accent);
        // Touches pass through the mark to the box below, which carries the Toggle.
        markImg->raycastTarget = false;
        kit.Label(box->transform(), "Label", {0, 0}, {t.toggleGap - 20, t.rowHeight}, names[i], t.textSize,
                  t.text, true);
        auto* toggle = box->gameObject()->AddComponent<Toggle>();
        toggle->graphic = markImg;
        toggle->SetGroup(group);
        *slots[i] = toggle;
        // Copied out of the array, which is gone by the time the toggle changes.
        auto pick = picks[i];
        // Switching off is reported here as well; only the toggle turned on picks a method, so the
        // one it replaces cannot override the choice.
        toggle->onValueChanged.AddBinding([m, pick](bool isOn) {
            if (ColoringTestManager* p = m.get(); p && isOn) (p->*pick)();
        });
    }

    // What the panel does, then the test pictures to try it on.
    auto act = [m](void (ColoringTestManager::*fn)()) {
        return [m, fn] {
            if (ColoringTestManager* p = m.get()) (p->*fn)();
        };
    };
    // With the default sizes the toggles are at -46, the next row would be at -162, and the extra
    // 20 puts the buttons at -182.
    const float by = next() - 20;
    // One button and one gap, the distance between the middles of neighbouring buttons.
    const float bx = look.panelButton.x + look.panelButtonGap;
    kit.TextButton(card->transform(), "Save", {-bx, by}, "Save", true,
                   act(&ColoringTestManager::SaveSettings));
    kit.TextButton(card->transform(), "Collect", {0, by}, "All colours", false,
                   act(&ColoringTestManager::MakeAllColorsCollected));
    kit.TextButton(card->transform(), "Reset", {bx, by}, "Reset", false,
                   act(&ColoringTestManager::ResetColoringProgress));
    const float oy = by - look.panelButton.y - look.panelButtonGap;
    // Runs over the pictures really found, not over testPictures, and centres their buttons: two
    // stand at -bx / 2 and bx / 2, a single one at 0.
    for (int i = 0; i < static_cast<int>(manager->testColorizers.size()); ++i) {
        const float x =
            (static_cast<float>(i) - (static_cast<float>(manager->testColorizers.size()) - 1) / 2) * bx;
        Engine* e = &engine;
        kit.TextButton(card->transform(), "Open" + std::to_string(i), {x, oy}, "Picture " + std::to_string(i),
                       false, [m, i, e] {
                           ColoringTestManager* p = m.get();
                           if (!p) return;
                           // Saved before the other scene loads, so that it can start from the
                           // values just tuned.
                           p->SaveSettings();
                           // The copies were taken from the front of the progression's list in
                           // order, so i is also the picture's index there.
                           if (ColorizersProgression* prog = ColorizersProgression::Instance.get())
                               prog->colorizerToShowIndex = i;
                           SceneLoading::LoadDirect(*e, std::string(SceneNames::ColorizerScene),
                                                    "ColoringTest");
                       });
    }

    // The palette's number colour on a swatch of any colour (drag the hue slider).
    const float cy = oy - look.panelButton.y - look.panelButtonGap - 20;
    UIImage* swatch =
        kit.Picture(card->transform(), "ColorTest", t.swatch, "colouring/swatch", Color(0.7f, 0.1f, 0.1f));
    swatch->transform()->SetLocalPosition({-120, cy, 0});
    auto* test = swatch->gameObject()->AddComponent<ColorTest>();
    test->myImage = swatch;
    test->myText = kit.Label(swatch->transform(), "Number", {0, 0}, {t.swatch, t.swatch}, "7",
                             look.swatchNumberSize, Color::Black(), true);
    Row hue = SliderRow(kit, t, card->transform(), "Hue", cy - t.swatch / 2 - t.rowHeight, {0, 1, false});
    Ref<UIImage> sw = swatch;
    // The slider runs once round the hues. Brightness jumps from 0.35 to 0.9 at the middle, so one
    // slider tries the number on dark and light colours: 0.25 gives a dark swatch, 0.75 a bright
    // one.
    hue.slider->onValueChanged.AddBinding([sw](float v) {
        if (UIImage* s = sw.get()) s->SetColor(Color::FromHSV(v, 0.75f, v < 0.5f ? 0.35f : 0.9f));
    });

    // Added to the canvas after the card, so it covers the whole panel once it is switched on.
    RectTransform* block = kit.Stretch(canvas, "BlockPanel", 0, 0);
    block->gameObject()->AddComponent<UIImage>()->SetColor(look.dim);
    block->gameObject()->SetActive(false);
    manager->blockPanel = block->gameObject();
}

}  // namespace tv
