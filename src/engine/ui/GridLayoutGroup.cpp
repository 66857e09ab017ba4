/*
 * Turns a child count into columns and rows, and uses that one rule both for the size the group
 * asks for and for placing the children. A flexible grid depends on width: ComputePreferred takes
 * the element's current width, Arrange the width of the rect it is given. The minimum size equals
 * the preferred one.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void GridLayoutGroup::Grid(int count, float width, int& cols, int& rows) const {
    // An empty group counts as one child, so it still asks for one cell.
    int n = std::max(count, 1);
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(constraintCount, 1);
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(constraintCount, 1);
        cols = (n + rows - 1) / rows;
    } else {
        // One extra spacing is added because the last column has no gap after it. Width 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the 0.001 keeps rounding from
        // losing a column that fits exactly.
        float inner = width - padding.horizontal() + spacing.x;
        cols = std::max(1, static_cast<int>(std::floor((inner + 0.001f) / (cellSize.x + spacing.x))));
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    }
}

float GridLayoutGroup::ComputePreferred(int axis) const {
    int n = static_cast<int>(Children().size());
    int cols = 1, rows = 1;
    float width = 0;
    if (auto* rt = RectTransform::Get(gameObject())) width = rt->rect().width;
    Grid(n, width, cols, rows);
    if (axis == 0) return padding.horizontal() + cols * cellSize.x + std::max(cols - 1, 0) * spacing.x;
    return padding.vertical() + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    auto kids = Children();
    int cols = 1, rows = 1;
    Grid(static_cast<int>(kids.size()), rect.width, cols, rows);
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = StartOffset(0, rect.width, blockW), y0 = StartOffset(1, rect.height, blockH);
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        SetChildAlongAxis(kids[i], 0, x0 + c * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(kids[i], 1, y0 + r * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace tv
