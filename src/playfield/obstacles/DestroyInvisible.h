#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Destroys its object once its renderer has been out of every camera's view for
/// timeToDestroy seconds; coming back into view resets the timer.
class DestroyInvisible : public Behaviour {
public:
    float timeToDestroy = 1;
    float timePassed = 0;
    bool timerOn = false;

protected:
    void Update() override;
    void OnBecameInvisible() override {
        timerOn = true;
        timePassed = 0;
    }
    void OnBecameVisible() override {
        timerOn = false;
        timePassed = 0;
    }
};

}  // namespace tv
