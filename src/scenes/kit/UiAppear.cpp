/*
 * Fades, grows and lifts an element into place once, on a clock of unscaled time. Add attaches the
 * canvas group and this component and hides the element at once; Start records the resting height
 * and sets the first pose; Update moves the pose on until it is complete.
 */
#include "scenes/kit/UiAppear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tv {

UiAppear* UiAppear::Add(RectTransform* rt, float seconds, float delay, float fromScale, float rise) {
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* a = rt->gameObject()->AddComponent<UiAppear>();
    a->group = group;
    a->seconds = seconds;
    a->delay = delay;
    a->fromScale = fromScale;
    a->rise = rise;
    return a;
}

void UiAppear::Start() {
    // Read before Apply lowers the element, because the rise is measured from this height.
    if (RectTransform* rt = RectTransform::Get(gameObject())) homeY_ = rt->anchoredPosition().y;
    Apply(0);
}

void UiAppear::Update() {
    if (done_) return;
    clock_ += time().unscaledDeltaTime;
    // Clamping holds this at 0 throughout the delay.
    const float t = seconds > 0 ? std::clamp((clock_ - delay) / seconds, 0.0f, 1.0f) : 1.0f;
    Apply(t);
    if (t >= 1) done_ = true;
}

void UiAppear::Apply(float t) {
    // Ease-out with a slight overshoot ("back" ease).
    const float c = 1.4f, u = t - 1;
    // Runs from 0 at t = 0 to 1 at t = 1, passing 1.05 at t = 0.5.
    const float back = 1 + (c + 1) * u * u * u + c * u * u;
    const float s = fromScale + (1 - fromScale) * back;
    transform()->SetLocalScale({s, s, 1});
    // The cap at 1 keeps the overshoot to the scale, so the element does not rise past its resting
    // height.
    if (RectTransform* rt = RectTransform::Get(gameObject()); rt && rise != 0)
        rt->SetAnchoredPosition({rt->anchoredPosition().x, homeY_ - rise * (1 - std::min(1.0f, back))});
    // Fully opaque from t = 0.625, before the growth ends.
    if (CanvasGroup* g = group.get()) g->alpha = std::clamp(t * 1.6f, 0.0f, 1.0f);
}

}  // namespace tv
