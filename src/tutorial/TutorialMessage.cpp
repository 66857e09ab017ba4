/*
 * Open and Close choose a direction, and Update moves t_ that way, deriving scale and alpha from
 * it.
 */
#include "tutorial/TutorialMessage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace tv {

bool TutorialMessage::CanAnimate() const {
    return popSeconds > 0 && group.get();
}

void TutorialMessage::Open() {
    open_ = true;
    shownFor_ = 0;
    gameObject()->SetActive(true);
    if (!CanAnimate()) {
        t_ = 1;
        return;
    }
    Update();
}

void TutorialMessage::Close() {
    open_ = false;
    // An inactive object gets no Update to finish the fade, so it is hidden at once.
    if (!CanAnimate() || !gameObject()->activeInHierarchy()) {
        t_ = 0;
        gameObject()->SetActive(false);
    }
}

void TutorialMessage::Update() {
    const float dt = time().unscaledDeltaTime;
    if (open_ && autoHideAfter > 0 && (shownFor_ += dt) >= autoHideAfter) Close();
    if (!CanAnimate()) return;
    t_ = std::clamp(t_ + (open_ ? dt : -dt) / popSeconds, 0.0f, 1.0f);
    // Out-back on the way in: a little overshoot, then it settles.
    const float u = t_ - 1;
    // Gives 0 at t_ 0, about 1.05 near t_ 0.64 and 1 at the end. Closing uses plain t_, without
    // overshoot.
    const float ease = 1 + 2.2f * u * u * u + 1.2f * u * u;
    const float s = fromScale + (1 - fromScale) * (open_ ? ease : t_);
    transform()->SetLocalScale({s, s, 1});
    if (CanvasGroup* g = group.get()) g->alpha = t_;
    if (!open_ && t_ <= 0) gameObject()->SetActive(false);
}

}  // namespace tv
