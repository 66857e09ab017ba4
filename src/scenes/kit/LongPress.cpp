/*
 * Pointer events start and cancel a hold, and Update times it in unscaled seconds until the event
 * is raised.
 */
#include "scenes/kit/LongPress.h"

#include "engine/core/Time.h"

namespace tv {

void LongPress::OnPointerDown(PointerEventData&) {
    holding_ = true;
    fired_ = false;
    held_ = 0;
}

void LongPress::OnPointerUp(PointerEventData&) {
    holding_ = false;
}
void LongPress::OnPointerExit(PointerEventData&) {
    holding_ = false;
}
void LongPress::OnDisable() {
    holding_ = false;
}

void LongPress::Update() {
    if (!holding_ || fired_) return;
    held_ += time().unscaledDeltaTime;
    if (held_ < seconds) return;
    // Stays set until the next pointer down, so a hold that goes on does not fire again.
    fired_ = true;
    onLongPress.Invoke();
}

}  // namespace tv
