#pragma once
#include <functional>

#include "engine/anim/Tween.h"

namespace tv {

/// A timeline of tweens, gaps and callbacks, made by TweenManager::CreateSequence.
/// Put tweens in right after making them: a tween in a sequence is driven by the
/// sequence only. A child whose target dies ends quietly; the rest goes on.
class Sequence : public Tween {
public:
    Sequence() = default;
    using Tween::Tween;

    /// At the current end of the timeline.
    Sequence& Append(const Tween& t);
    /// At the same time as the previous item.
    Sequence& Join(const Tween& t);
    /// At `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // The Tween options, returning the sequence for chaining.
    Sequence& SetEase(Ease e) {
        Tween::SetEase(e);
        return *this;
    }
    Sequence& SetDelay(float s) {
        Tween::SetDelay(s);
        return *this;
    }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) {
        Tween::SetLoops(n, t);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetLink(const Object* owner) {
        Tween::SetLink(owner);
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }

private:
    Sequence& Place(double at, const Tween& t, std::function<void()> fn);
};

}  // namespace tv
