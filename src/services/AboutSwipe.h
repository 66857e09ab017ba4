#pragma once

namespace tv {

/// The about page's swipe rule. A release more than `kThresholdPx` pixels to the right
/// of the press brings the previous application to the front, one more than that to the
/// left the next; nothing moves past the first or the last, and a shorter drag is a tap.
class AboutSwipe {
public:
    static constexpr float kThresholdPx = 5;
    /// -1 (previous), +1 (next) or 0, for a press at x `pos1` and a release at `pos2`
    /// with application `front` (from 0) in front of `count` shown.
    static int Step(float pos1, float pos2, int front, int count);
};

}  // namespace tv
