#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class BoxCollider2D;

/// Keeps a box collider the size and place of its UI element (its rectangle, whatever its
/// pivot), so UI elements can meet through the physics' trigger contacts. Canvas units
/// scale into the world like the element itself.
class RectBoxCollider : public Behaviour {
public:
    Ref<BoxCollider2D> box;
    /// Grows the box on each side beyond the rectangle (canvas units).
    float margin = 0;

    /// Matches the box to the rectangle now.
    void Sync();

protected:
    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }
};

}  // namespace tv
