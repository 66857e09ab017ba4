/*
 * Gives canvas graphics their common base: access to the rectangle and canvas, a digest of their
 * colours, and a hit test that accepts every point unless overridden.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tv {

Graphic::Graphic() { SetWantsFrameCallbacks(false); }

void Graphic::OnAttach() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Get(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::IsRaycastLocationValid(Vec2, const Rect&) const { return true; }

uint64_t Graphic::LookHash() const {
    LookDigest d;
    d.Add(color_).Add(tint_);
    return d.value;
}

// Both sizes are read before either is applied; a negative one means no preference and leaves that
// axis as it is.
void Graphic::SetNativeSize() {
    float w = preferredWidth(), h = preferredHeight();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (w >= 0) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    if (h >= 0) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

}  // namespace tv
