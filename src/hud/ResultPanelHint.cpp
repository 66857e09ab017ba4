#include "hud/ResultPanelHint.h"

#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "session/LevelHighlight.h"
#include "session/TutorialHintKeys.h"

namespace tv {

bool ResultPanelHint::tutorialColorItNowPressed = false;

bool ResultPanelHint::AfterOpening(Engine& engine, LevelHighlight* highlight, Button* colorItNow,
                                   GameObject* hand, GameObject* blockRaycasts) {
    if (blockRaycasts) blockRaycasts->SetActive(false);
    SettingsStore* store = engine.Get<SettingsStore>();
    if (!highlight || !store || store->GetInt(TutorialHintKeys::goGalFromGamOv) == 1) return false;
    if (!tutorialColorItNowPressed && colorItNow) {
        highlight->SetHighButton(colorItNow);
        // At its first press the button loses what was added to it at run time (this and
        // the highlight's close), keeping what its panel wired.
        Ref<Button> button(colorItNow);
        Engine* e = &engine;
        colorItNow->onClick.AddListener([button, e] {
            if (Button* b = button.get()) b->onClick.RemoveAllListeners();
            tutorialColorItNowPressed = true;
            if (SettingsStore* s = e->Get<SettingsStore>()) s->SetInt(TutorialHintKeys::goGalFromGamOv, 1);
        });
        highlight->SetText(kText);
        if (hand) hand->SetActive(true);
    }
    highlight->Activate(LevelHighlight::HighlightMessageType::Default, 0, true);
    highlight->SetDontDeactivate();
    return true;
}

}  // namespace tv
