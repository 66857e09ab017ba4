/*
 * Derives a control's state from a few flags and fades its graphic's tint to match. The pointer
 * handlers only flip inside_ and down_; Update works out the wanted colour every time it runs and
 * starts a fade when it differs from the current goal. Changes to the colours, the flag or a
 * canvas group above therefore need no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void Selectable::SetInteractable(bool on) { interactable_ = on; }

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Starts at the control's own object. A disabled group or one about to be destroyed is
    // skipped, and ignoreParentGroups ends the climb only after that group's own flag has been
    // checked.
    for (Transform* t = transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Get(t->gameObject());
        CanvasGroup* g = rt ? rt->parts().canvasGroup : t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->enabled() && !g->IsDestroyRequested()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // down_ outlives leaving the control, so a held pointer that comes back shows Pressed again.
    if (down_ && inside_) return SelectionState::Pressed;
    if (inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetColor() const {
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::SnapTint() {
    if (transition != Transition::ColorTint) return;
    if (Graphic* g = targetGraphic.get()) {
        to_ = from_ = TargetColor();
        fade_ = 1;
        g->SetTint(to_);
        tintKnown_ = true;
    }
}

void Selectable::Update() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color want = TargetColor();
    if (!tintKnown_) {
        from_ = to_ = want;
        fade_ = 1;
        tintKnown_ = true;
    } else if (!(want == to_)) {
        // Starting from the tint now on show avoids a jump when the state changes in mid-fade.
        from_ = g->tint();
        to_ = want;
        fade_ = 0;
    }
    if (fade_ < 1) {
        float d = colors.fadeDuration;
        // With a duration of 0.1 and frames of 0.02 s the fade takes five steps; a duration of 0
        // finishes at once.
        fade_ = d > 0 ? std::min(1.0f, fade_ + time().unscaledDeltaTime / d) : 1.0f;
    }
    g->SetTint(Color::Lerp(from_, to_, fade_));
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
    // Cleared first, because SnapTint derives the colour from these flags.
    inside_ = down_ = false;
    SnapTint();
}

void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }
void Selectable::OnPointerDown(PointerEventData&) { down_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }

}  // namespace tv
