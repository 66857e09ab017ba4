/*
 * Builds clips from time-sorted keys and events, and samples a track by interpolating between the
 * two keys around a time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace tv {

float AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The range checks above leave t strictly between the first and last key, so both `next` and
    // `next - 1` are real keys.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Constant || b.time <= a.time) return a.value;
    float f = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;  // flat segments stay exactly flat
}

AnimationClip& AnimationClip::AddTrack(std::string property, std::vector<Keyframe> keys,
                                       Interpolation interpolation) {
    // Stable, so keys that share a time keep the order given, which lets two of them form a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) Grow(keys.back().time);
    tracks_.push_back({std::move(property), std::move(keys), interpolation});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    time = std::max(0.0f, time);
    // Goes after events already at this time, so they stay in the order added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float v, const AnimationEvent& e) { return v < e.time; });
    events_.insert(at, {time, std::move(functionName)});
    Grow(time);
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    length_ = std::max(0.0f, seconds);
    lengthSet_ = true;
    return *this;
}

void AnimationClip::Grow(float t) {
    // Once SetLength was called, later keys and events no longer stretch the clip.
    if (!lengthSet_) length_ = std::max(length_, t);
}

}  // namespace tv
