/*
 * Opens and closes a panel by running one value between 0 and 1 that drives both the group's alpha
 * and the card's scale. Run starts the tween, and Opened or Closed ends it by calling the
 * registered handlers. When animation is off or there is no tween manager, the end state is
 * reached at once through the same two methods.
 */
#include "colouring/view/ColorizerPanelAnim.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tv {

void ColorizerPanelAnim::Awake() {
    SetWantsFrameCallbacks(false);
    if (!group) group = GetComponent<CanvasGroup>();
}

bool ColorizerPanelAnim::SetAnimAtionToOpen() {
    gameObject()->SetActive(true);
    if (instantAppear || animationDisabled) {
        if (CanvasGroup* g = group.get()) g->alpha = 1;
        if (Transform* c = card.get()) c->SetLocalScale({1, 1, 1});
        Opened();
        return true;
    }
    Run(true);
    return true;
}

bool ColorizerPanelAnim::SetAnimationToClose() {
    open_ = false;
    // False tells the caller that no animation runs; Closed has already called the handlers and
    // hidden the panel.
    if (animationDisabled || !gameObject()->activeInHierarchy()) {
        Closed();
        return false;
    }
    Run(false);
    return true;
}

void ColorizerPanelAnim::Run(bool opening) {
    tween_.Kill();
    TweenManager* tweens = engine().Get<TweenManager>();
    CanvasGroup* g = group.get();
    const float from = opening ? 0.0f : 1.0f, to = opening ? 1.0f : 0.0f;
    auto apply = [this](float t) {
        // The opening ease goes past 1, so alpha is clamped while the card may overshoot: at t =
        // 1.05 a start scale of 0.86 gives 1.007.
        if (CanvasGroup* gg = group.get()) gg->alpha = std::clamp(t, 0.0f, 1.0f);
        if (Transform* cc = card.get()) {
            const float s = startScale + (1 - startScale) * t;
            cc->SetLocalScale({s, s, 1});
        }
    };
    if (!tweens) {
        apply(to);
        opening ? Opened() : Closed();
        return;
    }
    apply(from);
    if (g) g->blocksRaycasts = true;
    tween_ = tweens
                 ->Value(this, from, to, seconds, apply)
                 // A touch of overshoot on the way in; out plainly.
                 .SetEase(opening ? Ease::OutBack : Ease::InQuad)
                 .SetUpdate(true)
                 .OnComplete([this, opening] { opening ? Opened() : Closed(); });
}

void ColorizerPanelAnim::Opened() {
    open_ = true;
    // The handlers run from a copy, since one that registers another would change the list during
    // the loop.
    auto events = openEvent_;
    for (auto& fn : events)
        if (fn) fn();
}

void ColorizerPanelAnim::Closed() {
    auto events = closeEvent_;
    // Both lists are emptied at closing, so handlers have to be registered again for the next
    // showing.
    openEvent_.clear();
    closeEvent_.clear();
    for (auto& fn : events)
        if (fn) fn();
    gameObject()->SetActive(false);
}

}  // namespace tv
