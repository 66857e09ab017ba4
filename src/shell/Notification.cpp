/*
 * Carries one notice from showing to removal: Show switches on the object and its animator, and
 * the animation's "Complete" event leads to Complete, which takes the notice out of its panel's
 * queue and destroys the object.
 */
#include "shell/Notification.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "shell/NotificationsPanel.h"

namespace tv {

void Notification::Awake() {
    originalScale = transform()->localScale();
    Bind();
}

void Notification::Bind() {
    Animator* a = myAnimator.get();
    // Tried from both Awake and Show, so an animator assigned in between is still bound, and bound
    // only once.
    if (bound_ || !a) return;
    bound_ = true;
    Ref<Notification> self(this);
    a->BindEvent("Complete", [self] {
        if (self) self->Complete();
    });
}

void Notification::Show() {
    Bind();
    gameObject()->SetActive(true);
    if (Animator* a = myAnimator.get()) a->SetEnabled(true);
}

void Notification::Complete() {
    // A repeated event must not advance the queue twice.
    if (completed_) return;
    completed_ = true;
    if (NotificationsPanel* p = myNotificationPanel.get()) p->Deque(this);
    Destroy(gameObject());
}

void Notification::SetMyText(const std::string& text) {
    text_ = text;
    if (Text* t = myText.get()) t->SetText(text);
}

void Notification::SetMyNotificationPanel(NotificationsPanel* panel) {
    myNotificationPanel = panel;
}

void Notification::SetOriginalScale() {
    transform()->SetLocalScale(originalScale);
}

}  // namespace tv
