/*
 * Hands each stage of the picture to the slot at the same position and clears the slots that have
 * none. Without a picture, every slot is cleared.
 */
#include "levels/UIStageList.h"

#include "colouring/Colorizer.h"
#include "engine/core/GameObject.h"
#include "levels/UIStage.h"

namespace tv {

void UIStageList::SetUIStages() {
    for (size_t j = 0; j < uiStages.size(); ++j) {
        UIStage* slot = uiStages[j].get();
        if (!slot) continue;
        const ColorizerStage* st = myColorizer ? myColorizer->Stage(static_cast<int>(j)) : nullptr;
        if (!st) {
            slot->SetInactive();
            continue;
        }
        slot->gameObject()->SetActive(true);
        slot->stage = *st;
        slot->stageIndex = static_cast<int>(j);
        slot->colorizer = myColorizer;
        // Comes last, since it reads the picture and stage index just assigned to the slot.
        slot->SetUIStageIndics();
    }
}

}  // namespace tv
