/*
 * Moves a position between 0 and 1 towards the toggle's state and draws knob and track from it.
 * Start jumps straight to the state, and Update redraws only while the position is off its target.
 */
#include "scenes/kit/SwitchLook.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace tv {

void SwitchLook::Start() {
    // The first look is the toggle's state as built, without an animation.
    if (Toggle* t = toggle.get()) pos_ = t->isOn() ? 1.0f : 0.0f;
    Apply();
}

void SwitchLook::Update() {
    Toggle* t = toggle.get();
    if (!t) return;
    const float target = t->isOn() ? 1.0f : 0.0f;
    if (pos_ == target) return;
    const float step = seconds > 0 ? time().unscaledDeltaTime / seconds : 1.0f;
    pos_ = target > pos_ ? std::min(target, pos_ + step) : std::max(target, pos_ - step);
    Apply();
}

void SwitchLook::Apply() {
    // Smoothstep, slow at both ends: position 0.25 eases to about 0.156, which puts the knob at
    // -27.5 with a travel of 40.
    const float eased = pos_ * pos_ * (3 - 2 * pos_);
    if (RectTransform* k = knob.get()) k->SetAnchoredPosition({-travel + 2 * travel * eased, 0});
    if (Graphic* g = track.get()) g->SetColor(Color::Lerp(offColor, onColor, eased));
}

}  // namespace tv
