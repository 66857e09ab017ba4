/*
 * Recounts the grid's active children in LateUpdate and sets the column count again only when that
 * number has changed.
 */
#include "scenes/kit/BalancedGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"

namespace tv {

void BalancedGrid::LateUpdate() {
    GridLayoutGroup* g = grid.get();
    if (!g) return;
    int n = 0;
    for (Transform* c : g->transform()->children())
        if (c->gameObject()->activeSelf()) ++n;
    if (n == lastCount_) return;
    lastCount_ = n;
    const int cap = std::max(1, maxColumns);
    // Both divisions round up: 11 children with a cap of 10 give 2 rows, then 6 columns, so the
    // rows hold 6 and 5.
    const int rows = std::max(1, (n + cap - 1) / cap);
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = std::max(1, (n + rows - 1) / rows);
}

}  // namespace tv
