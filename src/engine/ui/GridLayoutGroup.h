#pragma once
#include "engine/ui/LayoutGroup.h"

namespace tv {

/// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(const Rect& rect) override;

protected:
    float ComputeMin(int axis) const override { return ComputePreferred(axis); }
    float ComputePreferred(int axis) const override;

private:
    /// Columns and rows for `count` children in a group `width` wide.
    void Grid(int count, float width, int& cols, int& rows) const;
};

}  // namespace tv
