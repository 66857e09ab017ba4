#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Power-ups of a level.
class PowerupsManager : public Behaviour {
public:
    int extraLinesShown = 0;
    void UpdateExtraLinesText();
};

}  // namespace tv
