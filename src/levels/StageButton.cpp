/*
 * Fills a stage button with its label, one indicator for each colour not yet done, and a click
 * handler that restarts the stage. SetMyIndics stores the stage index that StartStage later hands
 * to the progression, and has CreateColorIndics build the rows. A click goes from the progression
 * to the session to the scene load, and ends with the optional onStart hook.
 */
#include "levels/StageButton.h"

#include <algorithm>

#include "colouring/ColorizersProgression.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/UIStageIndic.h"
#include "session/ModeGame.h"
#include "session/PlaySession.h"
#include "session/SceneNames.h"

namespace tv {

void StageButton::SetMyIndics(const std::vector<ColorIndex>& ciList, int stageIndex,
                              const std::string& lvlStringName) {
    stageIndex_ = stageIndex;
    if (Text* t = myLevelNameTxt.get()) t->SetText("lvl " + lvlStringName);
    CreateColorIndics(ciList);
    if (Button* b = gameObject()->GetComponent<Button>()) {
        // The listener holds a Ref and tests it, so a click that arrives after this component is
        // gone does nothing.
        Ref<StageButton> self(this);
        b->onClick.AddListener(this, [self] {
            if (self) self->StartStage();
        });
    }
}

// Selects the stage before the session restarts. onStart runs last, even when there is no
// progression or session to update.
void StageButton::StartStage() {
    if (ColorizersProgression* p = ColorizersProgression::Instance.get())
        p->SetCurrentColorizerStageIndex(stageIndex_);
    PlaySession* ps = PlaySession::Instance.get();
    if (ps) {
        ps->SetCheckCompletionOnStart(false);
        ps->StartNewSession();
        ps->nullifyTargetForSession = true;
        ps->stageChosenFromCompletionList = true;
        ps->StartGameScene(true, std::string(SceneNames::DotGameScene));
        // The game scene loads through the loading scene, so the mode is in place before it starts.
        ps->gameMode = ModeGame::undefined;
    }
    if (onStart) onStart();
}

void StageButton::CreateColorIndics(const std::vector<ColorIndex>& ciList) {
    made_.clear();
    if (GameObject* d = dummyIndicsObj.get()) d->SetActive(false);
    const int n = static_cast<int>(
        std::count_if(ciList.begin(), ciList.end(), [](const ColorIndex& c) { return !c.done; }));
    // LayoutNumber in the header repeats the limits 4 and 9, so change both together.
    const StageButtonLayout& L = n < 4 ? indicsLayout1 : n < 9 ? indicsLayout2 : indicsLayout3;
    const int rows = static_cast<int>(stageIndPanels.size());
    int row = 0, inRow = 0, placed = 0;
    for (const ColorIndex& c : ciList) {
        if (c.done) continue;
        GameObject* panel = row < rows ? stageIndPanels[static_cast<size_t>(row)].get() : nullptr;
        if (!panel || !stageIndicPref) break;
        GameObject* go = gameObject()->scene()->Instantiate(stageIndicPref, panel->transform());
        if (!go) break;
        go->SetActive(true);
        if (auto* ind = go->GetComponent<UIStageIndic>()) {
            ind->SetColorIndex(c);  // its colour and its number
            made_.emplace_back(ind);
        }
        ++placed;
        // A new row is opened only when more indicators follow. With the default layouts, 5
        // missing colours go 4 to a row: the fourth opens row two for the fifth. With exactly 4,
        // placed already equals n and row two is not switched on.
        if (placed >= n || inRow < L.maxIndicsInPnl - 1) {
            ++inRow;
        } else {
            ++row;
            // Colours that find no row left are not shown: 16 missing with three panels of 5 give
            // 15 indicators.
            if (row >= rows) break;
            if (GameObject* next = stageIndPanels[static_cast<size_t>(row)].get()) next->SetActive(true);
            inRow = 0;
        }
    }
    if (GameObject* parent = stageIndPanelsParent.get()) {
        const Vec3 s = parent->transform()->localScale();
        const float k = L.indicsWholeContScaleMult;
        parent->transform()->SetLocalScale({s.x * k, s.y * k, s.z * k});
        // Tested after placement, because row two is switched on only when it is needed; a lone
        // row gets no spacing.
        const bool second = rows > 1 && stageIndPanels[1] && stageIndPanels[1]->activeSelf();
        if (!second)
            if (auto* v = parent->GetComponent<VerticalLayoutGroup>()) v->spacing = 0;
    }
}

void StageButton::SetMyOriginalScale() {
    transform()->SetLocalScale(myOriginalScale);
}

}  // namespace tv
