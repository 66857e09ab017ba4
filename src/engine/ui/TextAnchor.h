#pragma once
#include "engine/core/Math.h"

namespace tv {

/// Nine-way placement of text or of a layout group's children.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// Horizontal fraction 0 (left) .. 1 (right) and vertical fraction 0 (top) .. 1 (bottom).
inline Vec2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace tv
