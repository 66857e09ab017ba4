#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

/// Sits on a rectangle that covers the picture behind its areas (tagged
/// "ColliderAreaMapper") and turns a pointer position into the picture's local
/// coordinates, which the collider field's query takes.
class ColliderAreaMapper : public Behaviour {
public:
    static constexpr const char* kTag = "ColliderAreaMapper";
    /// `pointer` in screen pixels, y up (as pointer events carry it); the result is in the
    /// rectangle's local units from its pivot, y up, through every scale and zoom above it.
    Vec2 CursorLocalPosition(Vec2 pointer) const;
};

}  // namespace tv
