#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// The slow-motion indicator.
class SlowdonwPowerUpIndic : public Behaviour {
public:
    bool active = false;
    float fill = 0;

    void Activate() {
        active = true;
        fill = 0;
    }
    void Finish() {
        active = false;
        fill = 1;
    }
    void SetFill(float f) { fill = f; }
};

}  // namespace tv
