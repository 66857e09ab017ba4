/*
 * Tracks which Dot-tagged objects overlap the trigger area, so a line can be refused while one is
 * inside. Enter adds an entry, exit removes one, and HoldsDot reads the list.
 */
#include "drawing/LineSpriteDrawerCollider.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv {

namespace {
GameObject* DotObjectOf(Collider2D* c) {
    if (!c) return nullptr;
    if (c->gameObject()->CompareTag("Dot")) return c->gameObject();
    // Covers a collider on an untagged child whose rigidbody belongs to the tagged object.
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject()->CompareTag("Dot")) return rb->gameObject();
    return nullptr;
}
}  // namespace

bool LineSpriteDrawerCollider::HoldsDot() const {
    // Destroyed or inactive objects do not count, even while their entries remain.
    return std::any_of(restrictedTriggerGOs.begin(), restrictedTriggerGOs.end(),
                       [](const Ref<GameObject>& g) { return g.Alive() && g->activeInHierarchy(); });
}

void LineSpriteDrawerCollider::CleanList() {
    if (restrictedTriggerGOs.size() <= 10) return;
    std::erase_if(restrictedTriggerGOs, [](const Ref<GameObject>& g) { return !g.Alive(); });
}

void LineSpriteDrawerCollider::OnTriggerEnter2D(Collider2D* other) {
    // Duplicates are kept: two overlapping colliders give two entries, and one exit removes one.
    if (GameObject* go = DotObjectOf(other)) restrictedTriggerGOs.emplace_back(go);
}

void LineSpriteDrawerCollider::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = DotObjectOf(other);
    if (!go) return;
    auto it = std::find_if(restrictedTriggerGOs.begin(), restrictedTriggerGOs.end(),
                           [go](const Ref<GameObject>& g) { return g.get() == go; });
    if (it != restrictedTriggerGOs.end()) restrictedTriggerGOs.erase(it);
}

}  // namespace tv
