#pragma once
#include "engine/core/Math.h"

namespace tv {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen during one frame. Positions are screen pixels,
/// origin top-left, y down.
struct Touch {
    int fingerId = 0;  ///< small number, stable while the finger is down
    Vec2 position;
    Vec2 deltaPosition;  ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace tv
