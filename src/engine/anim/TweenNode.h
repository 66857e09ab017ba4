#pragma once
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tv {

enum class LoopType { Restart, Yoyo };

namespace detail {

/// Shared state of a tween or sequence. Game code holds it only through a
/// Tween handle; the manager (or the sequence it was put in) owns it.
///
/// Stepping (the owner adding time to `position`) is kept apart from applying
/// (Goto computes the state at a time and writes it), so a sequence can drive
/// its children at any time of its own.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    /// Seconds the node lasts including its delay; infinite loops count once.
    double Span() const;
    /// Puts the node at `t` seconds since it began (its delay included) and fires callbacks.
    virtual void Goto(double t) = 0;
    /// Kills the node (and, for a sequence, its children). No callback runs.
    virtual void MarkKilled() { killed = true; }
    /// Drops callbacks (and what they hold) once the node is over; recursive for sequences.
    virtual void Release();
    /// Alive target, or no target at all.
    bool TargetAlive() const;

    // Settings.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    ObjectId target;
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    double position = 0;  // owner's clock for this node (top level only)
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence

protected:
    /// Linear fraction within the current loop for u seconds after the delay.
    float Fraction(double u, bool& done) const;
    /// Runs a callback; false when the node died in it.
    bool Fire(const std::function<void()>& fn);
};

/// A tween that moves one value from a start (read when it begins) to an end.
class Tweener : public TweenNode {
public:
    void Goto(double t) override;

protected:
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;

private:
    bool applied_ = false;
};

/// Interpolation that lands exactly on the end points (a + (b - a) * 1 may not).
inline float TweenLerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)};
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

template <class T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    /// A fixed start instead of reading the getter.
    void SetStart(T start) {
        start_ = start;
        fixedStart_ = true;
    }

    void Release() override {
        Tweener::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

protected:
    void Capture() override {
        if (!fixedStart_ && getter_) start_ = getter_();
    }
    void Apply(float eased) override {
        if (setter_) setter_(TweenLerp(start_, end_, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool fixedStart_ = false;
};

}  // namespace detail
}  // namespace tv
