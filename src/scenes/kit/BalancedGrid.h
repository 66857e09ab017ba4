#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GridLayoutGroup;

/// Keeps a grid's rows about equally long: with n active children and at most
/// `maxColumns` a row, the columns are n spread over as few rows as hold them, so a
/// centred grid has no stray short last row.
class BalancedGrid : public Behaviour {
public:
    Ref<GridLayoutGroup> grid;
    int maxColumns = 10;

protected:
    void LateUpdate() override;

private:
    int lastCount_ = -1;
};

}  // namespace tv
