/*
 * Steps a visual's scale each frame towards its pressed or resting size, and puts it back to full
 * size at once when disabled.
 */
#include "scenes/kit/PressFeedback.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace tv {

void PressFeedback::Update() {
    Selectable* s = control.get();
    const bool pressed = s && s->currentSelectionState() == Selectable::SelectionState::Pressed;
    const float target = pressed ? pressScale : 1.0f;
    const float seconds = pressed ? pressSeconds : releaseSeconds;
    // The floor keeps the step above zero when `pressScale` is 1 or more.
    const float range = std::max(1e-4f, 1.0f - pressScale);
    // With the defaults the range is 0.06 over 0.07 s, so a 0.014 s frame shrinks the visual by
    // 0.012.
    const float step = seconds > 0 ? range * time().unscaledDeltaTime / seconds : range;
    if (scale_ < target)
        scale_ = std::min(target, scale_ + step);
    else
        scale_ = std::max(target, scale_ - step);
    if (Transform* v = visual.get()) v->SetLocalScale({scale_, scale_, 1});
}

void PressFeedback::OnDisable() {
    scale_ = 1;
    if (Transform* v = visual.get()) v->SetLocalScale({1, 1, 1});
}

}  // namespace tv
