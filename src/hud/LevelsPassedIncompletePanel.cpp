/*
 * Walks the picture's stages once, adding their remaining colours to a shared row and making a
 * button for each stage not yet complete. Filling marks the collected colours as dropped and
 * counts those newly shown; the total goes to the counter after the last stage. The filled
 * indicators are then passed to the flight panel, which starts at once for a short row or after
 * the scroll for a long one.
 */
#include "hud/LevelsPassedIncompletePanel.h"

#include <algorithm>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/ScoreManager.h"
#include "hud/ScrollShowLong.h"
#include "hud/UIStageIndic.h"
#include "session/GameSceneManager.h"
#include "session/PanelAnimation.h"
#include "session/PlaySession.h"

namespace tv {

void LevelsPassedIncompletePanel::SetMe(std::shared_ptr<Colorizer> colorizer) {
    // A second fill would append another set of indicators and buttons. The null test comes before
    // isSet is raised, so a call without a colorizer doesn't use up the single fill.
    if (isSet || !colorizer) return;
    isSet = true;
    Log::Info("levels passed panel");
    myColorizer = std::move(colorizer);
    for (Ref<GameObject>& d : dummyIndicators)
        if (GameObject* g = d.get()) g->SetActive(false);
    if (myColorizer->myIndex == 1 || myColorizer->myIndex == 2)
        if (bonusLevelButtonDisableVideoIcon) bonusLevelButtonDisableVideoIcon();
    totalCiList.clear();
    PanelAnimation* anim = panelAnims.get();
    if (!anim || !anim->SetAnimAtionToOpen()) gameObject()->SetActive(true);

    for (int s = 0; s < static_cast<int>(myColorizer->stages.size()); ++s) {
        std::vector<ColorIndex> list = myColorizer->GetStageColorIndexes(s);
        // Fully used colours leave this local copy first, so they affect neither the completeness
        // check nor the row.
        list.erase(std::remove_if(list.begin(), list.end(), [](const ColorIndex& c) { return c.fullyUsed; }),
                   list.end());
        // Whether the stage still has colours to collect, before this fill marks anything.
        const bool allDone = Colorizer::CheckAllDoneInCIList(list);
        FillRow(list);
        const std::string name = ColorInGameManager::GetLevelString(myColorizer->myIndex, s);
        // A complete stage still had its colours added to the row above; it just gets no button.
        if (allDone || !stageButtonPrefab) continue;
        GameObject* parent = stageButtonsPanel.get();
        GameObject* button =
            gameObject()->scene()->Instantiate(stageButtonPrefab, parent ? parent->transform() : nullptr);
        if (!button) continue;
        button->SetActive(true);
        stageButtons_.emplace_back(button);
        // Runs after FillRow, so the list given to the button already carries the dropped marks.
        if (setUpStageButton) setUpStageButton(button, list, s, name);
    }

    if (ColorNumberIndic* c = colorNumbersIndic.get()) c->SetMe(myColorizer, newlyCollectedsCount);
    ScrollShowLong* scroller = scrollShowLong.get();
    if (scroller) scroller->CheckLen();
    if (ColorIndicsPanel* flight = colorIndicsPanelScr.get()) {
        flight->SetColorNumberIndic(colorNumbersIndic.get());
        flight->uIStageIndics = filledUIStageIndics;
        // The length is known only after CheckLen, which has to follow the filling. A long row
        // defers the flight to the scroller's finish action, guarded by a Ref in case the flight
        // panel has gone by then.
        if (!scroller || !scroller->isLong) {
            flight->SendIndicToDestCaller();
        } else {
            Ref<ColorIndicsPanel> f(flight);
            scroller->scrollFinishedAction.push_back([f] {
                if (f) f->SendIndicToDestCaller();
            });
        }
    }
    if (GameSceneManager* m = gameSceneManager.get()) m->ObjectivePanelSetFinished();
    if (Text* t = bestScoreTxt.get()) t->SetText(std::to_string(ScoreManager::GetBestScore(engine())));
    const PlaySession* ps = PlaySession::Instance.get();
    if (Text* t = currentScoreTxt.get()) t->SetText(std::to_string(ps ? ps->scoreFromStarsOnDeath : 0));
}

// Changes the caller's list by setting dropped, then passes that list on to the manager. Marking
// continues even if no indicator can be made.
void LevelsPassedIncompletePanel::FillRow(std::vector<ColorIndex>& stageList) {
    GameObject* row = colorIndicsPanel.get();
    for (ColorIndex& c : stageList) {
        UIStageIndic* ind = nullptr;
        if (row && colorIndicPrefab)
            if (GameObject* go = gameObject()->scene()->Instantiate(colorIndicPrefab, row->transform())) {
                go->SetActive(true);
                go->transform()->SetLocalScale({1, 1, 1});
                ind = go->GetComponent<UIStageIndic>();
            }
        if (ind) {
            ind->SetColorIndex(c);
            if (c.done) {
                ind->Fill();
                if (c.fullyUsed) {
                    ind->Hide();
                } else {
                    filledUIStageIndics.emplace_back(ind);
                    filledColorIndics.emplace_back(ind->gameObject());
                    // Reads the mark left by an earlier showing, which is why dropped is set only
                    // further down: set sooner, it would hide the newly collected colours as well.
                    if (c.dropped) ind->Hide();
                }
            } else {
                ind->Unfill();
                if (c.dropped || c.fullyUsed) ind->Hide();
            }
        }
        if (c.done) {
            // A done colour counts as new only if its indicator exists and is still active after
            // the branches above. With no row or template, colours are marked but the count stays
            // 0.
            const bool visible = ind && ind->gameObject()->activeSelf();
            c.dropped = true;
            if (visible) ++newlyCollectedsCount;
        }
        totalCiList.push_back(c);
    }
    if (ColorInGameManager* m = colorInGameManager.get()) m->SynchCIListWithColorizer(stageList);
}

}  // namespace tv
