/*
 * Maps a linear fraction to an eased one with one stateless formula per curve; both ends return
 * before the switch, so rounding in a formula can't shift them.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace tv {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot (about 10 %)
// InOutBack halves each side's height, so the larger constant keeps its overshoot near 10 % as
// well.
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * kPi));
        // Dips below 0 early on, to about -0.1 near t = 0.42.
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            // Moves the second half to -1..0; t = 0.75 gives u = -0.5 and about 1.1.
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace tv
