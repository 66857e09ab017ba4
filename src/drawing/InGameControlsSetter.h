#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "session/ControlType.h"

namespace tv {

class LineSpriteDrawer;

/// Applies the control type of the settings to the scene's free-line drawer,
/// when enabled and each time the game leaves pause.
class InGameControlsSetter : public Behaviour {
public:
    Ref<LineSpriteDrawer> lineSpriteDrawer;
    ControlType prevControlType = ControlType::Nothing;

    void ApplyControlType();

protected:
    void OnEnable() override;
    void OnDisable() override { pauseExitConn_.Disconnect(); }

private:
    Connection pauseExitConn_;
};

}  // namespace tv
