/*
 * Matches colour widgets to the stage's colour entries by position and shows each as done or not.
 * Without a picture the entry list is empty, so the widgets are all hidden. The picture and stage
 * index must be set before SetUIStageIndics is called.
 */
#include "levels/UIStage.h"

#include "engine/core/GameObject.h"
#include "hud/UIStageIndic.h"

namespace tv {

void UIStage::SetUIStageIndics() {
    UIStageIndic::SetColorInactive(stageIndicInactiveColor);
    const std::vector<ColorIndex> entries =
        colorizer ? colorizer->GetStageColorIndexes(stageIndex) : std::vector<ColorIndex>{};
    for (size_t j = 0; j < uiStageIndics.size(); ++j) {
        UIStageIndic* w = uiStageIndics[j].get();
        if (!w) continue;
        if (j >= entries.size()) {
            w->Hide();
            continue;
        }
        // Slots are reused, so this widget may have been hidden for a stage with fewer colours.
        w->gameObject()->SetActive(true);
        w->SetColorIndex(entries[j]);
        if (entries[j].done) {
            w->Fill();
        } else {
            w->Unfill();
            w->SetNotPassed();
        }
    }
}

void UIStage::SetInactive() {
    colorizer.reset();
    stage.reset();
    gameObject()->SetActive(false);
}

}  // namespace tv
