/*
 * Describes a box as a four-cornered polygon around the offset and marks the shape dirty only when
 * the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace tv {

void BoxCollider2D::SetSize(Vec2 s) {
    // Negative sizes are mirrored to positive, so the corners built below stay counter-clockwise.
    s = {std::fabs(s.x), std::fabs(s.y)};
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    const Vec2 h = size_ * 0.5f, o = offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    out.push_back(std::move(s));
}

}  // namespace tv
