/*
 * Pushes a picture's colour progress into the dots of one stage entry. Setting the picture
 * refreshes them at once; later progress shows only after another CheckColorIndicators call.
 */
#include "levels/StageInLevel.h"

#include "colouring/Colorizer.h"
#include "levels/StageColorIndicator.h"

namespace tv {

void StageInLevel::SetMyColorizer(std::shared_ptr<const Colorizer> colorizer) {
    myColorizer = std::move(colorizer);
    CheckColorIndicators();
}

void StageInLevel::CheckColorIndicators() {
    const Colorizer* c = myColorizer.get();
    if (!c) return;
    for (const Ref<StageColorIndicator>& ref : colorIndicators) {
        StageColorIndicator* ind = ref.get();
        // The range check comes first, so colour and done state are read only for an index the
        // picture has.
        if (!ind || !c->IndexInRange(ind->index)) continue;
        const Color color = c->GetColorByIndex(ind->index);
        if (c->CheckColorDone(ind->index))
            ind->SetFinished(color);
        else
            ind->SetNotFinished(color);
    }
}

}  // namespace tv
