#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

/// The pulse of a highlighted button: while on, the button breathes between its own
/// scale and `amplitude` larger, once per `period` seconds of real time (the game may be
/// frozen behind the highlight). Off, it is idle at the scale it had when it started.
class TutorialHighlightBAnim : public Behaviour {
public:
    Vec3 originalScale{1, 1, 1};
    float period = 0.9f;
    float amplitude = 0.08f;
    /// The pulse's state: idle (the button at its own scale) or pulsing.
    bool idle = true;

    /// Remembers the button's scale and starts the pulse.
    void SetTutorialAnim();
    /// Stops the pulse and puts the remembered scale back.
    void DisableAnim();
    bool pulsing() const { return !idle; }

protected:
    void Update() override;

private:
    float clock_ = 0;
};

}  // namespace tv
