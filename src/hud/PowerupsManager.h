#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Power-ups of a level.
///
/// Still lacks: every power-up (slowdown, health upgrade, protections) and its
/// buttons; only the extra-lines counter text is kept.
class PowerupsManager : public Behaviour {
public:
    int extraLinesShown = 0;
    void UpdateExtraLinesText();
};

}  // namespace tv
