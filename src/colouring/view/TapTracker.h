#pragma once
#include "engine/core/Math.h"

namespace tv {

class Engine;
class Input;

/// Tells a tap from a pan or a pinch: a press that ends where it began, with one finger
/// all along. The picture pans and zooms under the same finger that paints, so only such
/// a release may paint.
class TapTracker {
public:
    /// Pixels a press may wander and still be a tap (the drag threshold of the UI).
    float slop = 10;

    /// Call once per frame; true on the frame a tap ends.
    bool Step(const Input& input);
    /// Where the last press went down (screen pixels, y down).
    Vec2 pressedAt() const { return pressedAt_; }
    /// The primary pointer in screen pixels with y up, as the canvases measure.
    static Vec2 PointerUp(const Engine& engine);

private:
    bool pressing_ = false;
    bool spoilt_ = false;
    Vec2 pressedAt_;
};

}  // namespace tv
