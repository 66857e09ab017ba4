/*
 * Turns a polyline into one segment per pair of neighbouring points, so 4 points give 3 shapes,
 * which share one rounding radius.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

namespace tv {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = std::max(0.0f, r);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Segment;
        s.points = {points_[i] + offset(), points_[i + 1] + offset()};
        s.radius = edgeRadius_;
        out.push_back(std::move(s));
    }
}

}  // namespace tv
