#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

/// The star's core sprite; a bad star's core spins once it is touched.
class StarCenter : public Behaviour {
public:
    Color baseColor = Color::White();
    float rotationSpeed = 180;  // degrees per second
    bool isRotate = false;

    void StartRotation() { isRotate = true; }

protected:
    void Update() override;
};

}  // namespace tv
