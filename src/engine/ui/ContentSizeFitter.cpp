/*
 * Resizes an element, width before height, to the minimum or preferred size that LayoutUtility
 * reports for it, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void ContentSizeFitter::Fit() {
    auto* rt = RectTransform::Get(gameObject());
    if (!rt) return;
    // Width first: a wrapped text's preferred height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        float v = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
        float cur = axis == 0 ? rt->rect().width : rt->rect().height;
        // An unchanged size is not written again, so a fit that already holds leaves the rectangle
        // untouched.
        if (cur != v) rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, v);
    }
}

}  // namespace tv
