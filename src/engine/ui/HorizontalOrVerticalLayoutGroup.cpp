/*
 * Sizes and places children along one line. Calc adds up child sizes and gaps along the line but
 * takes the largest child across it, and the base class memoises these totals for the pass.
 * Arrange handles the two axes separately: across the line each child is fitted on its own, along
 * it the children share the space between their minimum, preferred and flexible sizes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace tv {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* c, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(c, axis);
        s.preferred = LayoutUtility::GetPreferredSize(c, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(c, axis);
    } else {
        // An uncontrolled child reports its sizeDelta as both minimum and preferred, so shrinking
        // the group does not squeeze its slot.
        float cur = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
        s.min = s.preferred = cur;
        s.flexible = 0;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

float HorizontalOrVerticalLayoutGroup::Calc(int axis, bool preferred) const {
    auto kids = Children();
    bool along = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Sizes s = ChildSizes(kids[i], axis);
        float v = preferred ? std::max(s.min, s.preferred) : s.min;
        if (along) {
            total += v + (i > 0 ? spacing : 0);
        } else {
            total = std::max(total, v);
        }
    }
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect) {
    auto kids = Children();
    ArrangeAxis(rect, 0, kids);
    ArrangeAxis(rect, 1, kids);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(const Rect& rect, int axis, const std::vector<RectTransform*>& kids) {
    float size = axis == 0 ? rect.width : rect.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool along = (axis == 1) == vertical_;
    if (!along) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* c : kids) {
            Sizes s = ChildSizes(c, axis);
            // A flexible child fills the inner span, others stop at their preferred size. With
            // inner 200, minimum 50 and preferred 120 that is 200 or 120; with inner 30 both get
            // 50. Raising the upper bound to at least s.min keeps the range valid for std::clamp.
            float req = control ? std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : std::max(s.preferred, s.min))
                                : s.preferred;
            SetChildAlongAxis(c, axis, StartOffset(axis, size, req), control ? req : -1);
        }
        return;
    }
    float totalMin = CalcMin(axis), totalPref = CalcPreferred(axis), totalFlex = 0;
    std::vector<Sizes> sizes;
    sizes.reserve(kids.size());
    for (RectTransform* c : kids) {
        sizes.push_back(ChildSizes(c, axis));
        totalFlex += sizes.back().flexible;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    // The totals already include padding and StartOffset allows for it again, so it is taken out
    // here. Alignment matters only when no child is flexible to absorb the surplus.
    if (totalFlex == 0 && totalPref < size) pos = StartOffset(axis, size, totalPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
    // Two children with minimum 50 and preferred 100 in a size of 150 give lerp 0.5, so 75 each.
    // In a size of 300 with flexible 1 each, flexMul is 50 and each gets 150.
    float lerp = totalMin != totalPref ? std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 0.0f;
    float flexMul = (size > totalPref && totalFlex > 0) ? (size - totalPref) / totalFlex : 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Sizes& s = sizes[i];
        float childSize = s.min + (std::max(s.preferred, s.min) - s.min) * lerp + s.flexible * flexMul;
        // Without control the child keeps its size, but pos still advances by the whole slot, so
        // forced expansion spreads children apart.
        SetChildAlongAxis(kids[i], axis, pos, control ? childSize : -1);
        pos += childSize + spacing;
    }
}

}  // namespace tv
