#pragma once
#include "engine/core/ColorDifference.h"
#include "engine/core/Math.h"
#include "engine/io/DataLoader.h"

namespace tv {

/// How a colour's number (its index + 1) is drawn on indicators and pickups, so a
/// colour is never told by its hue alone: bold, centred, in whichever ink reads better
/// on the colour it sits on.
struct ColorNumberStyle {
    int indicatorFontSize = 34;        // canvas units, on a 70-unit ring
    int pickupFontPx = 72;             // pixels the pickup's number is rendered at
    float pickupNumberHeight = 0.34f;  // world units of the rendered line
    Color lightInk{1, 1, 1, 1};
    Color darkInk{0.1f, 0.11f, 0.16f, 1};

    Color InkOn(Color fill) const { return ColorDifference::ReadableInk(fill, lightInk, darkInk); }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ColorNumberStyle, indicatorFontSize, pickupFontPx,
                                                pickupNumberHeight, lightInk, darkInk)
};

}  // namespace tv
