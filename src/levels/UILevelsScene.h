#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// The older level panel's scene: its way home.
class UILevelsScene : public Behaviour {
public:
    /// Loads "Home" directly, without the loading scene.
    void GoHome();
};

}  // namespace tv
