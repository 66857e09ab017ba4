/*
 * Adds up unscaled frame time and spends its one press even if the button is gone by then.
 */
#include "scenes/kit/AutoPress.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace tv {

void AutoPress::Update() {
    if (done_) return;
    waited_ += time().unscaledDeltaTime;
    if (waited_ < delay) return;
    done_ = true;
    if (Button* b = button.get()) b->Press();
}

}  // namespace tv
