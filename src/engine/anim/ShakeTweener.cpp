/*
 * Builds a chain of offsets once, in Capture, and walks along it in Apply. Capture also stores the
 * resting position, so it has to run before Apply, an order Tweener::Goto keeps.
 */
#include "engine/anim/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace tv::detail {

ShakeTweener::ShakeTweener(Transform* transform, Random& random, const Settings& s)
    : transform_(transform), random_(random), settings_(s) {
    ease = Ease::Linear;
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
}

void ShakeTweener::Capture() {
    start_ = transform_->localPosition();
    constexpr long kMaxSegments = 4096;  // a very long shake just swings more slowly
    // 10 swings per second over 0.5 s give 5 segments and 6 points. The minimum of 2 leaves at
    // least one inner point to swing to.
    const auto segments =
        static_cast<int>(std::clamp(std::lround(settings_.vibrato * duration), 2L, kMaxSegments));
    points_.assign(static_cast<size_t>(segments) + 1, Vec3{});
    float angle = random_.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // With randomness 90 the turn lies between 90 and 270 degrees; with 0 it is exactly
        // straight back.
        if (i > 1) angle += 180.0f + random_.Range(-settings_.randomness, settings_.randomness);
        float k = settings_.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
        Vec3 p{std::cos(angle * kDeg2Rad) * settings_.strength.x * k,
               std::sin(angle * kDeg2Rad) * settings_.strength.y * k, 0};
        if (settings_.snapping) p = {std::round(p.x), std::round(p.y), 0};
        points_[static_cast<size_t>(i)] = p;
    }
}

void ShakeTweener::Apply(float eased) {
    if (eased >= 1 || eased <= 0 || points_.size() < 2) {
        transform_->SetLocalPosition(start_);  // exactly home at both ends
        return;
    }
    const float seg = eased * static_cast<float>(points_.size() - 1);
    // The cap keeps points_[i + 1] inside the chain when rounding lifts seg to the last index.
    const auto i = std::min(static_cast<size_t>(seg), points_.size() - 2);
    const float f = seg - static_cast<float>(i);
    Vec3 offset = TweenLerp(points_[i], points_[i + 1], f);
    transform_->SetLocalPosition(start_ + offset);
}

}  // namespace tv::detail
