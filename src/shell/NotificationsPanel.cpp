/*
 * Queues notices so that the front one is on screen. CreateNotif builds a notice switched off and
 * passes it to Enque, which shows it if it is alone; a finished notice calls Deque, which removes
 * it and shows the new front.
 */
#include "shell/NotificationsPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/Notification.h"

namespace tv {

void NotificationsPanel::CreateNotif(const std::string& text) {
    CreateNotif(text, std::string());
}

void NotificationsPanel::CreateNotif(const std::string& text, const std::string& kind) {
    shown.push_back(text);
    const auto own = kindPrefabs.find(kind);
    // A kind whose template is empty falls back to the common one, just like a kind not in the
    // map.
    const Template& prefab = own != kindPrefabs.end() && own->second ? own->second : notificationsPrefab;
    if (!prefab) return;
    // Made in place under the panel, where its layout puts it.
    GameObject* go = gameObject()->scene()->Instantiate(prefab, transform());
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
    // Counted after the push: 1 means nothing is ahead, while 2 or more leaves the notice waiting
    // for Deque.
    if (notifQueue.size() == 1) n->Show();
}

void NotificationsPanel::Deque(Notification* n) {
    // Entries whose notice is gone are dropped too, so a dead one cannot block the queue: from A,
    // dead, C, removing A shows C.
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
