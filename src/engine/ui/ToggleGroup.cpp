/*
 * Tracks a set of toggles and switches off the others when one goes on. It writes isOn_ directly
 * instead of going through Toggle::Set, so the keep-one-on check cannot refuse the change.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace tv {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Handlers run inside the loop and may register or unregister toggles, so it walks a copy and
    // checks each reference again before use.
    auto snapshot = toggles_;
    for (auto& r : snapshot) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    auto snapshot = toggles_;
    for (auto& r : snapshot) {
        Toggle* t = r.get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

}  // namespace tv
