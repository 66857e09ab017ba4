#pragma once
#include "engine/physics/Collider2D.h"

namespace tv {

/// A circle of `radius` around the offset.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tv
