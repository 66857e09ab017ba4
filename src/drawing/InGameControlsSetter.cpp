/*
 * Switches the drawers' objects to match the chosen control type when enabled and on leaving
 * pause. The type last applied is remembered, so a pause that did not change it leaves the
 * drawings untouched.
 */
#include "drawing/InGameControlsSetter.h"

#include "drawing/LineSpriteDrawer.h"
#include "drawing/SpriteLineDrawer.h"
#include "engine/core/GameObject.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

void InGameControlsSetter::OnEnable() {
    pauseExitConn_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [this] { ApplyControlType(); });
    ApplyControlType();
}

void InGameControlsSetter::ApplyControlType() {
    const ControlType type = GlobalData::controlType;
    if (type == prevControlType) return;
    // Any type other than these two turns the free-line drawers on.
    const bool freeLines = type != ControlType::Rect && type != ControlType::LineRest;
    for (LineSpriteDrawer* d : {lineSpriteDrawer.get(), extraLineSpriteDrawer.get()}) {
        if (!d) continue;
        d->CleanDrawing();
        d->gameObject()->SetActive(freeLines);
    }
    auto apply = [](SpriteLineDrawer* d, bool on) {
        if (!d) return;
        // The drawing is cleared before the object goes off, and a drawer that is already off is
        // not cleared again.
        if (!on && d->gameObject()->activeSelf()) d->CleanDrawing();
        d->gameObject()->SetActive(on);
    };
    apply(boxDrawer.get(), type == ControlType::Rect);
    apply(barDrawer.get(), type == ControlType::LineRest);
    prevControlType = type;
}

}  // namespace tv
