#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Toggle;

/// At most one of its toggles is on; with allowSwitchOff false, one always is
/// once any has been switched on.
class ToggleGroup : public Behaviour {
public:
    ToggleGroup() { SetWantsFrameCallbacks(false); }
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    /// `t` went on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace tv
