#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace tv {

class RectTransform;

/// Inner margins of a layout group, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// Base of the layout groups: places the active direct children that do not
/// ignore layout, during the frame's layout pass (or Canvas::ForceUpdateCanvases).
/// Children are anchored at the group's top-left while it drives them.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The group's own needs along an axis (0 horizontal, 1 vertical), worked
    /// out once per layout pass (nested groups ask for them many times).
    float CalcMin(int axis) const { return Memo(axis, 0); }
    float CalcPreferred(int axis) const { return Memo(axis, 1); }
    /// Starts a layout pass: sizes worked out before it are stale.
    static void BeginPass() { ++pass_; }
    /// Sets the children's positions and sizes inside `rect` (the group's own).
    virtual void Arrange(const Rect& rect) = 0;

protected:
    LayoutGroup() { SetWantsFrameCallbacks(false); }
    virtual float ComputeMin(int axis) const = 0;
    virtual float ComputePreferred(int axis) const = 0;
    std::vector<RectTransform*> Children() const;
    /// Places `child` at `pos` from the group's top (y) or left (x) edge; with
    /// size >= 0 also sets its size on that axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    /// Offset from the start edge for content of `required` size (padding excluded).
    float StartOffset(int axis, float rectSize, float required) const;

private:
    float Memo(int axis, int kind) const;
    static inline uint64_t pass_ = 1;
    mutable float memo_[2][2] = {};
    mutable uint64_t memoPass_[2][2] = {};
};

}  // namespace tv
