#pragma once
#include "engine/physics/Collider2D.h"

namespace tv {

/// An open polyline (two-sided segments), e.g. a drawn line or a wall.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    /// Rounding radius of the segments.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace tv
