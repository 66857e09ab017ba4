#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace tv {

CanvasScaler::CanvasScaler() { SetWantsFrameCallbacks(false); }

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Blending the logarithms keeps a half-way match fair: a screen twice as wide
    // and half as tall as the reference stays at factor 1.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace tv
