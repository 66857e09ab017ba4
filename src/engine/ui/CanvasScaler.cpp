#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace tv {

CanvasScaler::CanvasScaler() { SetWantsFrameCallbacks(false); }

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Shrink)
        return std::max(w / referenceResolution.x, h / referenceResolution.y);
    // Blending the logarithms keeps a half-way match fair: a screen twice as wide
    // and half as tall as the reference stays at factor 1.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace tv
