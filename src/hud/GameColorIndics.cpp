/*
 * Turns a colour list into indicator objects spread over prepared row objects. The number of
 * colours not yet done picks a layout, which sets both the row capacity and the scale of the whole
 * block. Rows are switched on as they are needed, and the returned references follow the list's
 * order.
 */
#include "hud/GameColorIndics.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/UIStageIndic.h"

namespace tv {

// Relies on countLayouts rising: 7 missing colours skip 4 and 6 and stop at 8, index 2, while 20
// exceed 14 and fall back to index 4.
int GameColorIndics::LayoutFor(int missing) const {
    for (int i = 0; i < 5; ++i)
        if (countLayouts[static_cast<size_t>(i)] >= missing) return i;
    return 4;
}

std::vector<Ref<UIStageIndic>> GameColorIndics::CreateColorIndics(const std::vector<ColorIndex>& ciList) {
    std::vector<Ref<UIStageIndic>> out;
    if (!stageIndPanels.empty())
        if (GameObject* row = stageIndPanels.front().get()) row->SetActive(true);
    if (GameObject* d = dummyIndicsObj.get()) d->SetActive(false);
    const int missing = static_cast<int>(
        std::count_if(ciList.begin(), ciList.end(), [](const ColorIndex& c) { return !c.done; }));
    const StageButtonLayout& layout = indicsLayouts[static_cast<size_t>(LayoutFor(missing))];
    // At least 1, since a capacity of 0 would match inRow at once and skip the first row.
    const int perRow = std::max(1, layout.maxIndicsInPnl);
    size_t row = 0;
    int inRow = 0;
    for (const ColorIndex& c : ciList) {
        if (c.done) continue;
        // Tested before placing, so a full row opens the next one only when another colour needs
        // it.
        if (inRow == perRow) {
            ++row;
            inRow = 0;
            if (row >= stageIndPanels.size()) break;  // no more rows: the rest get no indicator
            if (GameObject* r = stageIndPanels[row].get()) r->SetActive(true);
        }
        GameObject* rowGo = row < stageIndPanels.size() ? stageIndPanels[row].get() : nullptr;
        if (!rowGo || !stageIndicPref) break;
        GameObject* go = gameObject()->scene()->Instantiate(stageIndicPref, rowGo->transform());
        go->SetActive(true);
        auto* ind = go->GetComponent<UIStageIndic>();
        if (!ind) continue;
        ind->SetColorIndex(c);
        ind->Unfill();
        out.emplace_back(ind);
        ++inRow;
    }
    if (GameObject* p = stageIndPanelsParent.get()) {
        const float k = layout.indicsWholeContScaleMult;
        p->transform()->SetLocalScale({k, k, 1});
        const bool second = stageIndPanels.size() > 1 && stageIndPanels[1] && stageIndPanels[1]->activeSelf();
        if (!second)
            if (auto* v = p->GetComponent<VerticalLayoutGroup>()) v->spacing = 0;
    }
    return out;
}

}  // namespace tv
