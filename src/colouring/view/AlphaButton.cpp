/*
 * Hands the alpha threshold to the image beside it once, then disables itself.
 */
#include "colouring/view/AlphaButton.h"

#include "engine/ui/UIImage.h"

namespace tv {

void AlphaButton::Start() {
    if (UIImage* img = GetComponent<UIImage>()) img->alphaHitTestMinimumThreshold = AlphaThreshold;
    SetEnabled(false);
}

}  // namespace tv
