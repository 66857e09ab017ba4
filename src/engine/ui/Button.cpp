#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/ClickSound.h"

namespace tv {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    // After the handlers, so a handler that switches the sounds off is not answered by a click.
    if (clickSound)
        if (IClickSound* s = engine().Get<IClickSound>()) s->PlayClick();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace tv
