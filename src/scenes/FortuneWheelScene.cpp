/*
 * Loads the wheel's layout and builds the full-screen wheel scene from it. The wheel goes into the
 * safe area and the odds and prizes into a layer created after it, which puts them on top.
 * BuildWheelParts fills both and returns the wheel, the close button and an escape function, which
 * are then wired so that the button and Esc end in the same Quit call.
 */
#include "scenes/FortuneWheelScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rewards/WheelOfFortune.h"
#include "scenes/FortuneWheelLayout.h"
#include "scenes/WheelParts.h"
#include "scenes/kit/UiKit.h"
#include "shell/EscapeKey.h"

namespace tv {

FortuneWheelLayout FortuneWheelLayout::Load(const Engine& engine) {
    FortuneWheelLayout l;
    SceneData::Load(SceneData::UiFile(engine, "fortune_wheel"), l);
    return l;
}

void BuildFortuneWheelScene(Scene& scene) {
    Engine& engine = scene.engine();
    const FortuneWheelLayout l = FortuneWheelLayout::Load(engine);
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));

    Transform* root = kit->Canvas("Canvas");
    kit->Backdrop(root);
    RectTransform* panelRt = kit->SafeArea(root);
    panelRt->gameObject()->SetName("WheelPanel");
    // Panels above everything: odds, prizes.
    Transform* panels = kit->Fill(root, "Panels")->transform();
    // Passes l.screen as the header; the panel form of the wheel has its own Screen for this
    // argument.
    const WheelParts parts =
        BuildWheelParts(kit, panelRt->gameObject(), panelRt->transform(), panels, l, l.screen);

    Ref<WheelOfFortune> ref(parts.wheel);
    parts.closeButton->onClick.AddBinding(parts.wheel, [ref] {
        if (ref) ref->Quit();
    });
    // Esc (a phone's back) closes the prize panel or the odds, or leaves as the back button
    // does unless that is blocked.
    Ref<Button> backButton(parts.closeButton);
    auto overlays = parts.escape;
    scene.CreateGameObject("Escape")->AddComponent<EscapeKey>()->onEscape = [ref, backButton, overlays] {
        // True means this press was used up by closing something, so one press never also leaves
        // the scene.
        if (overlays()) return;
        if (ref && backButton && backButton->IsInteractable()) ref->Quit();
    };
}

}  // namespace tv
