#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Sets a fixed time scale a few frames after its scene starts.
class TimeScaleManager : public Behaviour {
public:
    float wishedTimeScale = 1;
    bool setOnStart = false;

    void SetTimeScale();

protected:
    void Start() override;

private:
    Routine SetAfterFrames();
};

}  // namespace tv
