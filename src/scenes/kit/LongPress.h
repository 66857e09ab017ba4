#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace tv {

/// Raises `onLongPress` once when the pointer has held the object down for `seconds`
/// (real time) without leaving it: a deliberate gesture for what a stray tap must not open.
class LongPress : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerExitHandler {
public:
    float seconds = 1.2f;
    UiEvent<> onLongPress;

    bool holding() const { return holding_; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool holding_ = false;
    bool fired_ = false;
    float held_ = 0;
};

}  // namespace tv
