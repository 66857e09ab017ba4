/*
 * Describes a circle around the offset as a single shape; a negative radius becomes zero, for
 * which the world builds no fixture.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace tv {

void CircleCollider2D::SetRadius(float r) {
    r = std::max(0.0f, r);
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset();
    s.radius = radius_;
    out.push_back(std::move(s));
}

}  // namespace tv
