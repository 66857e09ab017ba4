#include "shell/NotificationsPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/Notification.h"

namespace tv {

void NotificationsPanel::CreateNotif(const std::string& text) {
    shown.push_back(text);
    if (!notificationsPrefab) return;
    // Made in place under the panel, where its layout puts it.
    GameObject* go = gameObject()->scene()->Instantiate(notificationsPrefab, transform());
    if (!go) return;
    go->SetActive(false);
    auto* n = go->GetComponent<Notification>();
    if (!n) {
        Destroy(go);
        return;
    }
    // The scale as made, before attaching can change it.
    n->originalScale = go->transform()->localScale();
    n->SetMyText(text);
    n->SetMyNotificationPanel(this);
    n->SetOriginalScale();
    Enque(n);
}

void NotificationsPanel::Enque(Notification* n) {
    if (!n) return;
    notifQueue.emplace_back(n);
    if (notifQueue.size() == 1) n->Show();
}

void NotificationsPanel::Deque(Notification* n) {
    notifQueue.erase(std::remove_if(notifQueue.begin(), notifQueue.end(),
                                    [n](const Ref<Notification>& r) { return !r || r.get() == n; }),
                     notifQueue.end());
    if (!notifQueue.empty())
        if (Notification* next = notifQueue.front().get()) next->Show();
}

Notification* NotificationsPanel::Current() const {
    return notifQueue.empty() ? nullptr : notifQueue.front().get();
}

}  // namespace tv
