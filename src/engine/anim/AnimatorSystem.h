#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace tv {

class Animator;
class Engine;

/// Steps every enabled Animator in the Animate pass, on scaled or unscaled time per
/// animator. Animators register themselves when switched on and are dropped at the
/// next pass once off or gone; those switched on during a pass start on the next one.
class AnimatorSystem : public System {
public:
    /// Adds this as a system and provides it as a service.
    void Install(Engine& engine);

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return animators_.size(); }

    void Animate(Engine& engine) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace tv
