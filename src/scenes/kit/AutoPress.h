#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;

/// Presses a button once, `delay` seconds of real time after the scene started: how the
/// unattended player (--autoplay) gets past a menu.
class AutoPress : public Behaviour {
public:
    Ref<Button> button;
    float delay = 1.5f;

protected:
    void Update() override;

private:
    float waited_ = 0;
    bool done_ = false;
};

}  // namespace tv
