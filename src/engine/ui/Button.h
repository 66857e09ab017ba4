#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tv {

/// A control that raises `onClick` when pressed and released over it while
/// interactable. Scene and template wiring go in with onClick.AddBinding; code
/// that adds its own reactions at run time uses AddListener and clears them with
/// RemoveAllListeners, which leaves the bindings alone. After its handlers a click
/// plays the game's click sound (IClickSound) unless `clickSound` is off.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    bool clickSound = true;

    void OnPointerClick(PointerEventData& e) override;
    /// Clicks the button from code (does nothing when not interactable).
    void Press();
};

}  // namespace tv
