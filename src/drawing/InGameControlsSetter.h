#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "session/ControlType.h"

namespace tv {

class LineSpriteDrawer;
class SpriteLineDrawer;

/// Applies the control type of the settings to the scene's drawers, when enabled and
/// each time the game leaves pause: the free-line drawers for `LineFree`, the box
/// drawer for `Rect`, the bar drawer for `LineRest`. Only the chosen one's object is
/// on, so one drag never draws twice; a drawer switched off is cleared.
class InGameControlsSetter : public Behaviour {
public:
    Ref<LineSpriteDrawer> lineSpriteDrawer;
    Ref<LineSpriteDrawer> extraLineSpriteDrawer;  // the extra line's drawer, when there is one
    Ref<SpriteLineDrawer> boxDrawer;
    Ref<SpriteLineDrawer> barDrawer;
    ControlType prevControlType = ControlType::Nothing;

    void ApplyControlType();

protected:
    void OnEnable() override;
    void OnDisable() override { pauseExitConn_.Disconnect(); }

private:
    Connection pauseExitConn_;
};

}  // namespace tv
