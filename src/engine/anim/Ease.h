#pragma once

namespace tv {

/// Easing curves. Every curve maps 0 to exactly 0 and 1 to exactly 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

/// The eased fraction for a linear fraction t (clamped to 0..1). Pure.
float EaseValue(Ease ease, float t);

}  // namespace tv
