#pragma once
#include "engine/core/Math.h"

namespace tv {

/// The four sprites of a line (or rectangle) as a ghost should copy them.
/// Rotations are degrees about the view axis.
struct SpriteSquareInfo {
    Vec2 baseScale{1, 1};
    Vec2 topLeftPos, topRightPos, bottomLeftPos, bottomRightPos;
    Vec2 topLeftSize, topRightSize, bottomLeftSize, bottomRightSize;
    float topLeftRotation = 0, topRightRotation = 0, bottomLeftRotation = 0, bottomRightRotation = 0;
    Color commonColor = Color::White();
    // Edge midpoints and sizes of a rectangle; kept for the rectangle drawer, unused by ghosts.
    Vec2 toLeftPos, toRightPos, upPos, downPos;
    Vec2 toLeftSize, toRightSize, upSize, downSize;
};

}  // namespace tv
