#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// The in-game tutorial as the level sees it: the driver starts it once the
/// objectives panel is closed, and the tutorial's lines report the ball's first
/// touch. The tutorial itself lives with the tutorials and may use the whole
/// level; the level knows it only through this.
class LevelTutorial : public Behaviour {
public:
    virtual void Begin() = 0;
    /// One scripted step of the tutorial is done (`step` names it).
    virtual void IncrementTutorialMeth(int step) = 0;
};

}  // namespace tv
