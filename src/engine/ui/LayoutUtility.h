#pragma once

namespace tv {

class RectTransform;

/// What layout groups and size fitters read from an element, per axis
/// (0 horizontal, 1 vertical): the size it needs, the size it would like, and
/// its share of any space left over.
namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
/// True when the element takes part in its parent's layout.
bool IsLaidOut(const RectTransform* rt);
}  // namespace LayoutUtility

}  // namespace tv
