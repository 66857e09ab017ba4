#include "drawing/InGameControlsSetter.h"

#include "drawing/LineSpriteDrawer.h"
#include "engine/core/GameObject.h"
#include "session/GlobalData.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

void InGameControlsSetter::OnEnable() {
    pauseExitConn_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [this] { ApplyControlType(); });
    ApplyControlType();
}

void InGameControlsSetter::ApplyControlType() {
    if (GlobalData::controlType == prevControlType) return;
    if (LineSpriteDrawer* d = lineSpriteDrawer.get()) {
        d->CleanDrawing();
        d->gameObject()->SetActive(GlobalData::controlType != ControlType::Rect);
    }
    prevControlType = GlobalData::controlType;
}

}  // namespace tv
