/*
 * Answers size questions about one element from the components cached in its parts(). A
 * LayoutElement value of 0 or more comes first, then the element's own layout group, whose answer
 * may ask its children in turn; the graphic counts only for the preferred size.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace tv::LayoutUtility {

// Parts may still hold a component that was disabled or marked for destruction after the lookup,
// so the state is tested on each read.
template <class T>
static const T* Live(const T* p) {
    return p && p->enabled() && !p->IsDestroyRequested() ? p : nullptr;
}
static const LayoutElement* Element(const RectTransform* rt) { return Live(rt->parts().element); }
static const LayoutGroup* Group(const RectTransform* rt) { return Live(rt->parts().group); }

bool IsLaidOut(const RectTransform* rt) {
    if (!rt->gameObject()->activeSelf()) return false;
    const LayoutElement* e = Element(rt);
    return !(e && e->ignoreLayout);
}

float GetMinSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = Group(rt)) return g->CalcMin(axis);
    return 0;
}

// The result is never below the minimum: a minimum of 80 with a preferred width of 50 gives 80.
// Without an override the larger of group and graphic wins.
float GetPreferredSize(const RectTransform* rt, int axis) {
    float minSize = GetMinSize(rt, axis);
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(minSize, v);
    }
    float p = 0;
    if (const LayoutGroup* g = Group(rt)) p = std::max(p, g->CalcPreferred(axis));
    if (const Graphic* gr = Live(rt->parts().graphic))
        p = std::max(p, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    return std::max(minSize, p);
}

// Only a LayoutElement can make a child flexible; a nested group passes nothing up.
float GetFlexibleSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* e = Element(rt)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace tv::LayoutUtility
