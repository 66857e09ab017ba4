/*
 * Drives a panel through two animator triggers and its object's active state. Switching the object
 * on plays the opening through OnEnable; Hide plays the close and leaves the switching off to a
 * routine, which Show can still cancel.
 */
#include "scenes/kit/PanelShow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace tv {

void PanelShow::OnEnable() {
    hiding_ = false;
    if (Animator* a = animator.get()) {
        a->ResetTrigger("close");
        a->SetTrigger("open");
    }
}

void PanelShow::Show() {
    if (gameObject()->activeSelf() && !hiding_) return;
    if (hiding_) {
        // Shown again mid-close: open from where it is.
        StopAllRoutines();
        // The object is still active here, so SetActive would not bring OnEnable about.
        OnEnable();
        return;
    }
    gameObject()->SetActive(true);
}

bool PanelShow::Hide(bool destroyAfter, std::function<void()> then) {
    if (!animator || !isActiveAndEnabled()) return false;
    // A repeated call leaves the first close running; its own `destroyAfter` and `then` are
    // dropped.
    if (hiding_) return true;
    hiding_ = true;
    animator->SetTrigger("close");
    StartRoutine(HideRoutine(destroyAfter, std::move(then)));
    return true;
}

Routine PanelShow::HideRoutine(bool destroyAfter, std::function<void()> then) {
    co_await WaitForSecondsRealtime(closeSeconds);
    hiding_ = false;
    if (then) then();
    if (destroyAfter)
        Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace tv
