/*
 * Gives the concrete groups their shared tools: the list of children to lay out, the placement of
 * one child on one axis, the alignment offset, and a memo of the computed sizes. BeginPass makes
 * the memo stale by raising a counter shared by all groups.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace tv {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = RectTransform::Get(t->gameObject());
        if (rt && !rt->IsDestroyRequested() && LayoutUtility::IsLaidOut(rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vec2 amin = child->anchorMin(), amax = child->anchorMax();
    Vec2 sd = child->sizeDelta();
    Vec2 ap = child->anchoredPosition();
    Vec2 pv = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        if (size >= 0) sd.x = size;
        ap.x = pos + sd.x * pv.x;
    } else {
        amin.y = amax.y = 1;
        if (size >= 0) sd.y = size;
        // Positions count downwards from the top while y points up, hence the minus. With pos 10,
        // height 40 and pivot 0.5 the pivot lands at -30.
        ap.y = -pos - sd.y * (1 - pv.y);
    }
    // Each setter may move the Transform, so unchanged values are not written.
    if (!(amin == child->anchorMin()) || !(amax == child->anchorMax())) child->SetAnchors(amin, amax);
    if (!(sd == child->sizeDelta())) child->SetSizeDelta(sd);
    if (!(ap == child->anchoredPosition())) child->SetAnchoredPosition(ap);
}

float LayoutGroup::Memo(int axis, int kind) const {
    axis = axis ? 1 : 0;
    // Stamps start at 0 and pass_ at 1, so the first request computes.
    if (memoPass_[axis][kind] != pass_) {
        memo_[axis][kind] = kind == 0 ? ComputeMin(axis) : ComputePreferred(axis);
        memoPass_[axis][kind] = pass_;
    }
    return memo_[axis][kind];
}

float LayoutGroup::StartOffset(int axis, float rectSize, float required) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // Size 300, content 100 and padding 10 on both sides leave 180; a fraction of 0.5 starts the
    // content at 10 + 90 = 100. Oversized content makes the surplus negative.
    float surplus = rectSize - required - pad;
    float frac = axis == 0 ? AnchorFractions(childAlignment).x : AnchorFractions(childAlignment).y;
    return (axis == 0 ? padding.left : padding.top) + surplus * frac;
}

}  // namespace tv
