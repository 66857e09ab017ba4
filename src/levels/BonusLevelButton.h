#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;

/// The bonus level's button of the result panel; its video icon can be hidden.
class BonusLevelButton : public Behaviour {
public:
    Ref<GameObject> videoIcon;
    void DisableVideoIcon();
};

}  // namespace tv
