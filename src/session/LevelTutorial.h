#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

/// What the in-game tutorial waits for the player to do now: trace a line (world points,
/// from its start to its end), press a button, or nothing.
struct TutorialPrompt {
    enum class Kind { None, TraceLine, PressButton };
    Kind kind = Kind::None;
    Vec2 from, to;
    Ref<GameObject> button;
};

/// The in-game tutorial as the level sees it: the driver starts it once the
/// objectives panel is closed, and the tutorial's lines report the ball's first
/// touch. The tutorial itself lives with the tutorials and may use the whole
/// level; the level knows it only through this.
class LevelTutorial : public Behaviour {
public:
    virtual void Begin() = 0;
    /// One scripted step of the tutorial is done (`step` names it).
    virtual void IncrementTutorialMeth(int step) = 0;
    /// What the tutorial is waiting for the player to do (the autoplay bot follows it).
    virtual TutorialPrompt CurrentPrompt() const { return {}; }
};

}  // namespace tv
