#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// The button that switches extra lines on and off: it keeps the look it was
/// told to show and whether it may be pressed.
class ExtraLinesButton : public Behaviour {
public:
    bool switchedOnLook = false;
    bool interactable = true;
};

}  // namespace tv
