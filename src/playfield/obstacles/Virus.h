#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// A spinning hazard.
class Virus : public Behaviour {
public:
    float rotationSpeed = 90;  // degrees per second

protected:
    void Update() override;
};

}  // namespace tv
