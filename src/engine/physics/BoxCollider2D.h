#pragma once
#include "engine/physics/Collider2D.h"

namespace tv {

/// An axis-aligned box (in the object's space) of `size` centred on the offset.
/// Size and offset may change at run time; contacts in progress are kept.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace tv
