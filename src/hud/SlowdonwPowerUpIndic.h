#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class PauseAndTimeManager;
class UIImage;

/// Shows how much of a running slowdown is left: a ring that empties over the
/// slowdown on the slowdown button, and the button's arrows while none runs.
class SlowdonwPowerUpIndic : public Behaviour {
public:
    Ref<UIImage> myFillImage;
    Ref<GameObject> myArrows;
    Ref<PauseAndTimeManager> pauseTimeManager;

    bool active = false;
    /// What is left, 1 (all) to 0.
    float fill = 1;

    void Activate(PauseAndTimeManager* manager);
    /// `ratio` is the part of the slowdown already passed.
    void SetFill(float ratio);
    void Finish();
};

}  // namespace tv
