#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Fades and switches off input for a whole subtree: the alphas of nested groups
/// multiply; `interactable` false greys out every control below; `blocksRaycasts`
/// false lets the pointer pass through the subtree's graphics.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup() { SetWantsFrameCallbacks(false); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace tv
