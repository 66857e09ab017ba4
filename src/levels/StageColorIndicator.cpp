/*
 * Switches a dot between its two sprites and tints it, remembering the last state set even when no
 * image is attached.
 */
#include "levels/StageColorIndicator.h"

#include "engine/ui/UIImage.h"

namespace tv {

void StageColorIndicator::SetFinished(Color color) {
    finished_ = true;
    if (UIImage* i = myImage.get()) {
        i->SetSprite(finishedSprite);
        i->SetColor(color);
    }
}

void StageColorIndicator::SetNotFinished(Color color) {
    finished_ = false;
    if (UIImage* i = myImage.get()) {
        i->SetSprite(notFinishedSprite);
        i->SetColor(color);
    }
}

}  // namespace tv
