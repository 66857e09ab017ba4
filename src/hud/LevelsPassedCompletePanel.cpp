/*
 * Fills fixed indicator slots from the picture's colour list, marks the collected colours as
 * dropped and hands the list to the colour manager. It then opens the panel, animated or at once,
 * and starts two independent routines: one sends the indicators of the active rows flying after a
 * delay, the other waits for a covering panel to go before asking for the hint. Both work from the
 * panel's own references, so SetMe must have filled the rows before they run.
 */
#include "hud/LevelsPassedCompletePanel.h"

#include <algorithm>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/ResultPanelHint.h"
#include "hud/ScoreManager.h"
#include "hud/UIStageIndic.h"
#include "session/GameSceneManager.h"
#include "session/LevelHighlight.h"
#include "session/PanelAnimation.h"
#include "session/PlaySession.h"

namespace tv {

bool LevelsPassedCompletePanel::tutorialNextLevelPressed = false;

std::vector<Ref<UIStageIndic>>* LevelsPassedCompletePanel::Row(int r) {
    switch (r) {
        case 0:
            return &colorIndsList1;
        case 1:
            return &colorIndsList2;
        case 2:
            return &colorIndsList3;
        case 3:
            return &colorIndsList4;
        default:
            return nullptr;
    }
}

bool LevelsPassedCompletePanel::hintShown() const {
    const LevelHighlight* h = uiHighlight.get();
    return h && h->gameObject()->activeSelf();
}

// Can run again: slots and rows are cleared first, and colours marked dropped by an earlier run
// are skipped. A null colorizer leaves the panel as it was.
void LevelsPassedCompletePanel::SetMe(std::shared_ptr<Colorizer> colorizer) {
    if (!colorizer) return;
    myColorizer = std::move(colorizer);
    Colorizer& pic = *myColorizer;
    for (int r = 0; r < kRows; ++r)
        for (Ref<UIStageIndic>& s : *Row(r))
            if (UIStageIndic* i = s.get()) i->Hide();
    for (Ref<GameObject>& row : colorIndsPanelList)
        if (GameObject* g = row.get()) g->SetActive(false);

    const PlaySession* ps = PlaySession::Instance.get();
    const bool backFromBonus = ps && ps->wentAwayFromBonusLvl;
    // The first slot of the first row stays empty: the count starts at 1.
    int p = 1, collected = 0;
    shown_ = 0;
    for (ColorIndex& c : pic.colorInds) {
        if (c.fullyUsed || c.dropped) continue;
        // Colours already done are passed over here without being marked dropped or added to the
        // collected count.
        if (backFromBonus && c.done) continue;
        // With ten slots a row, the ninth colour has p = 9 and takes row 0, slot 9; the tenth has
        // p = 10 and opens row 1 at slot 0. Four rows therefore hold 39 colours, and p = 40 ends
        // the loop.
        const int r = p / kSlotsPerRow, s = p % kSlotsPerRow;
        if (r >= kRows) break;
        if (static_cast<size_t>(r) < colorIndsPanelList.size())
            if (GameObject* row = colorIndsPanelList[static_cast<size_t>(r)].get()) row->SetActive(true);
        std::vector<Ref<UIStageIndic>>& slots = *Row(r);
        if (static_cast<size_t>(s) < slots.size())
            if (UIStageIndic* slot = slots[static_cast<size_t>(s)].get()) {
                slot->SetColorIndex(c);
                slot->Fill();
                slot->gameObject()->SetActive(true);
                ++shown_;
            }
        if (c.done) {
            c.dropped = true;
            ++collected;
        }
        ++p;
    }
    // Comes after the loop so that the list handed over carries the new dropped marks.
    if (ColorInGameManager* m = colorInGameManager.get()) m->SynchCIListWithColorizer(pic.colorInds);

    // Blocks input until AfterOpen lifts it: when the animation's open event fires, or within this
    // same call if there is no animation.
    if (GameObject* b = blockRaycasts.get()) b->SetActive(true);
    PanelAnimation* anim = panelAnims.get();
    const bool animated = anim && anim->CheckIfAnimationEnabled();
    if (!anim || !anim->SetAnimAtionToOpen()) gameObject()->SetActive(true);
    if (GameSceneManager* m = gameSceneManager.get()) m->ObjectivePanelSetFinished();
    if (animated) {
        // The event may fire after the panel has gone, so the callback holds a Ref and tests it
        // instead of capturing this.
        Ref<LevelsPassedCompletePanel> self(this);
        anim->SetAnimationOpenEvent([self] {
            if (self) self->AfterOpen();
        });
    } else {
        AfterOpen();
    }

    // True for an empty list too, so a picture without colours selects the next-level animator.
    const bool allUsed = std::all_of(pic.colorInds.begin(), pic.colorInds.end(),
                                     [](const ColorIndex& c) { return c.fullyUsed; });
    if (pic.myIndex > 0) {
        if (Animator* a = (allUsed ? nextLevelButtonAnimator : colorButtonAnimator).get())
            a->SetEnabled(true);
    }
    if (Text* t = bestScoreTxt.get()) t->SetText(std::to_string(ScoreManager::GetBestScore(engine())));
    if (Text* t = currentScoreTxt.get()) t->SetText(std::to_string(ps ? ps->scoreFromStarsOnDeath : 0));
    if (ColorNumberIndic* counter = colorNumberIndic.get()) counter->SetMe(myColorizer, collected);
    StartRoutine(FlyLater());
}

Routine LevelsPassedCompletePanel::FlyLater() {
    co_await WaitForSecondsRealtime(flightDelay);
    // The row objects and flight panels are parallel lists that may differ in length; a row
    // lacking either partner, or left inactive by SetMe, is passed over. The remaining flights
    // start without a wait between them.
    for (int r = 0; r < kRows && static_cast<size_t>(r) < colorIndicsPanels.size(); ++r) {
        GameObject* row = static_cast<size_t>(r) < colorIndsPanelList.size()
                              ? colorIndsPanelList[static_cast<size_t>(r)].get()
                              : nullptr;
        ColorIndicsPanel* flight = colorIndicsPanels[static_cast<size_t>(r)].get();
        if (!row || !row->activeSelf() || !flight) continue;
        flight->SetColorNumberIndic(colorNumberIndic.get());
        flight->uIStageIndics = *Row(r);
        flight->SendIndicToDestCaller();
    }
}

void LevelsPassedCompletePanel::AfterOpen() {
    if (GameObject* b = blockRaycasts.get()) b->SetActive(false);
    StartRoutine(HintWhenUncovered());
}

Routine LevelsPassedCompletePanel::HintWhenUncovered() {
    Ref<GameObject> above = panelAbove;
    // The best score is announced in the same frame as this panel or just after it.
    co_await NextFrame();
    // An empty panelAbove ends the wait at once, and a panel under an inactive parent also counts
    // as gone.
    co_await WaitUntil([above] { return !above || !above->activeInHierarchy(); });
    ResultPanelHint::AfterOpening(engine(), uiHighlight.get(), colorItNowButton.get(), hand.get(),
                                  blockRaycasts.get());
}

}  // namespace tv
