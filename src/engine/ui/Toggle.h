#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace tv {

class Graphic;

/// An on/off control; `graphic` (the check mark) is shown while on. A click by the
/// player plays the game's click sound (IClickSound) after the change unless
/// `clickSound` is off; changes made from code are silent.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    bool clickSound = true;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace tv
