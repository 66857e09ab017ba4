/*
 * Turns a pointer position on the track into a value, and the value into anchors for the fill and
 * the handle. Presses and drags go through UpdateDrag to a 0..1 fraction, and from there through
 * SetNormalizedValue to Set, the one place that raises onValueChanged. The anchors are derived
 * from value_ alone, so pointer input and code give the same picture.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace tv {

float Slider::Clamp(float v) const {
    // Sorting the limits allows minValue above maxValue; std::clamp requires them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // Redrawn even for an equal value, since the limits or the direction may have changed.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public fields that can change without a call, so the value is fitted to them
    // here, without an event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn = f->anchorMin(), mx = f->anchorMax();
        // For reversed directions the fill grows from the far end: a fraction of 0.3 spans 0.7 to
        // 1, with the handle at 0.7.
        if (reverse) {
            mn = set(mn, 1 - n);
            mx = set(mx, 1);
        } else {
            mn = set(mn, 0);
            mx = set(mx, n);
        }
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        float p = reverse ? 1 - n : n;
        h->SetAnchors(set(h->anchorMin(), p), set(h->anchorMax(), p));
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) return p;
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) return p;
    return gameObject()->GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = Track();
    if (!track) return;
    Vec2 local = track->transform()->InverseTransformPoint(e.position);
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // On a track from -100 to 100, a pointer at -40 gives 60 / 200 = 0.3. An empty track gives 0
    // instead of dividing by zero.
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace tv
