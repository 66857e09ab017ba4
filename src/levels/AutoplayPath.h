#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class LevelSelectionScene;

/// The level path under --autoplay: once the unlocking animation is over and the path
/// has been on screen for `delay` seconds, the current level is started, so the bot
/// plays its way on through the pictures.
class AutoplayPath : public Behaviour {
public:
    Ref<LevelSelectionScene> path;
    float delay = 2.5f;

protected:
    void Update() override;

private:
    float waited_ = 0;
    bool done_ = false;
};

}  // namespace tv
