#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {

class Animator;

/// Shows and hides a kit panel (UiKit::Panel) with its animation: the panel opens each
/// time its object is switched on, and Hide plays "close", then switches the object off
/// (or destroys it) once the animation is over, in real time.
class PanelShow : public Behaviour {
public:
    Ref<Animator> animator;
    float closeSeconds = 0.2f;

    void Show();
    /// False when there is nothing to animate (no animator, or the object is off already).
    bool Hide(bool destroyAfter = false, std::function<void()> then = {});
    bool hiding() const { return hiding_; }

protected:
    void OnEnable() override;

private:
    Routine HideRoutine(bool destroyAfter, std::function<void()> then);
    bool hiding_ = false;
};

}  // namespace tv
