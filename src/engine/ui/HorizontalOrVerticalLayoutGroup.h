#pragma once
#include "engine/ui/LayoutGroup.h"

namespace tv {

/// Puts children in a row or a column with `spacing` between them. With
/// childControl* the group sets the children's sizes from their min / preferred /
/// flexible sizes (childForceExpand* gives every child a flexible share); without
/// it children keep their own sizes and are only placed.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void Arrange(const Rect& rect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    float ComputeMin(int axis) const override { return Calc(axis, false); }
    float ComputePreferred(int axis) const override { return Calc(axis, true); }

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    float Calc(int axis, bool preferred) const;
    void ArrangeAxis(const Rect& rect, int axis, const std::vector<RectTransform*>& kids);

    bool vertical_;
};

}  // namespace tv
