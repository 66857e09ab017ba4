/*
 * Measures how far an obstacle set reaches from its origin, by way of its size collider, and
 * removes the set once it has left the view.
 */
#include "playfield/catalogue/ObstacleSet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace tv {

float ObstacleSet::MaxY() const {
    Collider2D* c = mySizeCollider.get();
    return c ? c->bounds().yMax() : transform()->position().y;
}

float ObstacleSet::MinY() const {
    Collider2D* c = mySizeCollider.get();
    return c ? c->bounds().y : transform()->position().y;
}

float ObstacleSet::MinToCenter() const {
    return transform()->position().y - MinY();
}

// Works around the origin: at y 10 with bounds from 8 to 13, top becomes 3 and bottom 2. Without a
// collider the stored distances stay as they are.
void ObstacleSet::FixBoundsValues() {
    Collider2D* c = mySizeCollider.get();
    if (!c) return;
    const bool wasEnabled = c->enabled();
    c->SetEnabled(true);
    const Rect b = c->bounds();
    const Vec2 o = transform()->position().xy();
    prefabDistToLeft = std::fabs(o.x - b.x);
    prefabDistToRight = std::fabs(b.xMax() - o.x);
    prefabDistToTop = std::fabs(b.yMax() - o.y);
    prefabDistToBottom = std::fabs(o.y - b.y);
    c->SetEnabled(wasEnabled);
}

void ObstacleSet::OnTriggerExit2D(Collider2D* other) {
    if (other && other->CompareTag("visibilityZone")) Destroy(gameObject());
}

}  // namespace tv
