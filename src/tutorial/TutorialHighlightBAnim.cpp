#include "tutorial/TutorialHighlightBAnim.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace tv {

void TutorialHighlightBAnim::SetTutorialAnim() {
    if (idle) originalScale = transform()->localScale();
    idle = false;
    clock_ = 0;
}

void TutorialHighlightBAnim::DisableAnim() {
    if (idle) return;
    idle = true;
    transform()->SetLocalScale(originalScale);
}

void TutorialHighlightBAnim::Update() {
    if (idle || period <= 0) return;
    clock_ += time().unscaledDeltaTime;
    // Grows and settles back smoothly: 0 at the start of each beat, 1 in its middle.
    const float beat = 0.5f - 0.5f * std::cos(2 * kPi * clock_ / period);
    const float k = 1 + amplitude * beat;
    transform()->SetLocalScale({originalScale.x * k, originalScale.y * k, originalScale.z});
}

}  // namespace tv
