#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;

/// A wheel's sector geometry: how many divisions, the angle of one, and the full turns
/// a spin makes.
class Wheel : public Behaviour {
public:
    Ref<GameObject> wheelObj;
    int divisionsCount = 10;
    int oneDivisionAngle = 0;
    int turns = 0;
    float rotateTo = 0;
    float timeToComplete = 0;

    /// Turning to a division by index is left to the wheel's controller: this does nothing.
    void SetSpinToInd(int index);

protected:
    void Start() override;
};

}  // namespace tv
