#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenNode.h"

namespace tv {

class Object;

/// Handle to a tween (or sequence); copyable, and harmless once the tween is over:
/// every call on a finished handle does nothing. A finished tween drops its
/// callbacks, so a callback holding its own tween's handle leaves no cycle.
///
/// Lifetime: a tween linked to a target (the object it animates, or SetLink)
/// ends quietly when that target is destroyed or asked to be: no OnUpdate or
/// OnComplete runs after that, so no callback reaches a dead object. Kill()
/// ends a tween where it stands without OnComplete; Kill(true) jumps to the end
/// first, applying the end values and running OnComplete. A tween that completes
/// is removed at once (there is no reuse).
///
/// Set the options right after making the tween: they are read when it begins
/// (start values are read then too, after the delay).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    /// Default OutQuad for tweens, Linear for shakes and sequences.
    Tween& SetEase(Ease ease);
    /// Seconds before it begins.
    Tween& SetDelay(float seconds);
    /// loops < 0 repeats forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: runs on unscaled (real) time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    /// Ties the tween's life to this object instead of (or besides having) its own target.
    Tween& SetLink(const Object* owner);
    Tween& OnStart(std::function<void()> fn);
    /// After every step that applied values.
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    void Kill(bool complete = false);
    /// Same as Kill(true).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    /// Not yet killed, completed or ended by its target's death.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of one loop (without the delay).
    float Duration() const;

    bool operator==(const Tween& o) const { return node_ == o.node_; }

protected:
    const std::shared_ptr<detail::TweenNode>& Node() const { return node_; }
    std::shared_ptr<detail::TweenNode> node_;

private:
    friend class Sequence;
    friend class TweenManager;
};

}  // namespace tv
