#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Makes the image on its object ignore taps on its see-through pixels: those whose
/// alpha is below `AlphaThreshold` let the tap pass to what lies behind.
class AlphaButton : public Behaviour {
public:
    float AlphaThreshold = 0.1f;

protected:
    void Start() override;
};

}  // namespace tv
