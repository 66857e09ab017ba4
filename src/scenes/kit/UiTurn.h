#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Turns its element steadily while enabled (real time, so a paused game still turns it).
class UiTurn : public Behaviour {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace tv
