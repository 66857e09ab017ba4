#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

/// Picks the canvas scale factor from the screen size. With ScaleWithScreenSize
/// the canvas keeps `referenceResolution` units across the width (match 0) or
/// the height (match 1), or a blend of both on a log scale in between. With
/// Expand it is never smaller than the reference either way (width kept on taller
/// screens, height on wider ones); with Shrink never larger.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler();
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  ///< 0 width .. 1 height
    float scaleFactor = 1;         ///< used with ConstantPixelSize

    /// The factor for a screen of this many pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace tv
