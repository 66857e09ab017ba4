#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Transform;

/// A row of objects riding a sine wave across the set.
class Wave : public Behaviour {
public:
    std::vector<Ref<Transform>> lineThings;
    Ref<Transform> offsetTransform;
    Vec3 offsetPosition;
    Ref<Transform> lockPos;  // its rotation shapes the wave
    float f2 = 1;
    static constexpr float kAmplitude = 0.2f;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tv
