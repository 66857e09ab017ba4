#include "engine/anim/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::detail {

namespace {
// Frame times summed as floats land a hair short of round durations; this much counts as arrived.
constexpr double kArriveEps = 1e-5;
}  // namespace

double TweenNode::Span() const {
    int n = loops < 0 ? 1 : std::max(1, loops);
    return static_cast<double>(delay) + static_cast<double>(std::max(0.0f, duration)) * n;
}

void TweenNode::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

bool TweenNode::TargetAlive() const {
    if (!hasTarget) return true;
    Object* o = Object::Resolve(target);
    return o && !o->IsDestroyRequested();
}

bool TweenNode::Fire(const std::function<void()>& fn) {
    if (fn) {
        // A copy: the callback may replace or clear itself.
        std::function<void()> call = fn;
        call();
    }
    return !killed;
}

float TweenNode::Fraction(double u, bool& done) const {
    done = false;
    if (duration <= 0) {
        done = true;
        return 1;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    const double total = loops < 0 ? std::numeric_limits<double>::infinity()
                                   : static_cast<double>(duration) * std::max(1, loops);
    if (u >= total - kArriveEps) {
        done = true;
        int last = std::max(1, loops) - 1;
        return yoyo && last % 2 == 1 ? 0.0f : 1.0f;
    }
    double k = std::floor(u / duration);
    auto frac = static_cast<float>((u - k * duration) / duration);
    if (yoyo && static_cast<long long>(k) % 2 == 1) frac = 1 - frac;
    return frac;
}

void Tweener::Goto(double t) {
    if (killed) return;
    if (!TargetAlive()) {
        killed = true;  // the target died: end quietly, nothing more is called
        return;
    }
    double u = t - delay;
    if (u < 0) {
        // Only a sequence going back over this tween gets here after it began.
        if (started && applied_) {
            Apply(EaseValue(ease, 0));
            completed = false;
        }
        return;
    }
    if (!started) {
        started = true;
        Capture();
        if (!Fire(onStart) || !TargetAlive()) return;
    }
    bool done = false;
    float frac = Fraction(u, done);
    Apply(EaseValue(ease, frac));
    applied_ = true;
    if (!Fire(onUpdate)) return;
    if (done && !completed) {
        completed = true;
        Fire(onComplete);
    } else if (!done) {
        completed = false;
    }
}

}  // namespace tv::detail
