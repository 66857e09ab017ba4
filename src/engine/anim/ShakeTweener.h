#pragma once
#include <vector>

#include "engine/anim/TweenNode.h"
#include "engine/core/Math.h"

namespace tv {

class Random;
class Transform;

namespace detail {

/// Shakes a transform's local position about where it stood when the shake began,
/// through a chain of random points that swing from side to side (in the view's
/// plane) and fade towards the end. The last point is the start itself, so the
/// shake ends exactly where it began.
class ShakeTweener final : public Tweener {
public:
    struct Settings {
        Vec3 strength{1, 1, 0};
        int vibrato = 10;       // swings per second
        float randomness = 90;  // degrees a swing may turn away from straight back, 0..180
        bool snapping = false;  // offsets rounded to whole units
        bool fadeOut = true;
    };
    ShakeTweener(Transform* transform, Random& random, const Settings& s);

protected:
    void Capture() override;
    void Apply(float eased) override;

private:
    Transform* transform_;  // only touched while the target is alive (checked by Goto)
    Random& random_;
    Settings settings_;
    Vec3 start_;
    std::vector<Vec3> points_;  // offsets; first and last are zero
};

}  // namespace detail
}  // namespace tv
