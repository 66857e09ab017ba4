#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Clips everything below this element to its rectangle (its screen-aligned
/// bounds when rotated), for drawing and for raycasts alike. A scroll view's
/// viewport carries one.
class RectMask2D : public Behaviour {
public:
    RectMask2D() { SetWantsFrameCallbacks(false); }
};

}  // namespace tv
