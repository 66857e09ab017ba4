/*
 * Holds an on/off state and keeps the check mark and the group in step with it. Clicks and code
 * changes both end in Set, which may refuse a switch-off, then updates the state, the graphic, the
 * other toggles of the group and finally the listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace tv {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last one on in a group that must keep one stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn |= t != this;
        if (!othersOn) return;
    }
    // The new state is stored before the group is told, so handlers of toggles going off already
    // see this one on.
    isOn_ = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
    if (clickSound)
        if (IClickSound* s = engine().Get<IClickSound>()) s->PlayClick();
}

}  // namespace tv
