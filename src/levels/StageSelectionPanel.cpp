/*
 * Shares one picture with every stage entry it holds; a null picture is passed on too, and empty
 * entry slots are skipped.
 */
#include "levels/StageSelectionPanel.h"

#include "levels/StageInLevel.h"

namespace tv {

void StageSelectionPanel::SetColorizer(std::shared_ptr<const Colorizer> colorizer) {
    myColorizer = std::move(colorizer);
    for (const Ref<StageInLevel>& s : levelStages)
        if (StageInLevel* stage = s.get()) stage->SetMyColorizer(myColorizer);
}

}  // namespace tv
