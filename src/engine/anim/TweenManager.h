#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace tv {

class Engine;
class Object;
class Transform;

/// Makes and runs tweens: a system (Animate, after LateUpdate) and a service
/// (engine.Get<TweenManager>()).
///
/// Each pass adds the frame's scaled time (or unscaled, per SetUpdate) to every
/// playing tween and applies it. The pass walks a snapshot: tweens made during
/// it begin on the next pass, tweens killed during it are skipped. A tween made
/// before the pass (in Update, say) gets that frame's time, so a 3 s tween made
/// at time T has its end values at T + 3 s.
///
/// Other modules add their own kinds through To(): for example a sprite's colour
/// is To<Color>(sprite, getter, setter, end, duration).
class TweenManager : public System {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Adds this as a system and provides it as a service. Keep it alive until the
    /// engine's scenes are gone: objects being torn down may still kill their tweens.
    void Install();

    // Transforms (the transform is the target).
    Tween Move(Transform* t, Vec3 end, float duration);  ///< world position
    Tween LocalMove(Transform* t, Vec3 end, float duration);
    Tween Scale(Transform* t, Vec3 end, float duration);        ///< local scale
    Tween Scale(Transform* t, float end, float duration);       ///< uniform local scale
    Tween Rotate(Transform* t, float degrees, float duration);  ///< world rotation
    Tween LocalRotate(Transform* t, float degrees, float duration);
    /// Shakes the local position and comes back exactly to where it was when the shake began.
    /// strength: largest offset in world units (x and y; a 2D shake); vibrato: swings per
    /// second; randomness: 0..180 degrees of turn per swing.
    Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool snapping = false, bool fadeOut = true);

    /// Any value through a getter (read when the tween begins) and a setter.
    /// owner bounds its life (nullptr: runs until done). T: float, Vec2, Vec3 or Color.
    template <class T>
    Tween To(const Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end,
             float duration) {
        auto node = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end);
        return Add(std::move(node), owner, duration);
    }
    /// A plain number from `from` to `to`, handed to `setter` on every step.
    Tween Value(const Object* owner, float from, float to, float duration, std::function<void(float)> setter);
    /// Calls fn after `seconds` (a tween with nothing to move).
    Tween DelayedCall(const Object* owner, float seconds, std::function<void()> fn);
    Sequence CreateSequence();

    /// Kills every top-level tween whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    /// Top-level tweens waiting or running.
    size_t activeCount() const;

    void Animate(Engine&) override;
    /// One pass with explicit times (what Animate does with the frame's times).
    void Advance(float scaledDt, float unscaledDt);

private:
    Tween Add(std::shared_ptr<detail::TweenNode> node, const Object* target, float duration);
    static bool Finished(const detail::TweenNode& n) { return n.killed || n.completed || n.nested; }

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenNode>> active_;
    std::vector<std::shared_ptr<detail::TweenNode>> pending_;  // made since the last pass began
};

}  // namespace tv
