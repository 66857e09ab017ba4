/*
 * Sets up one panel for either a simple stage or the bonus level by choosing which row, flight
 * panel and texts to use. SetThePanel must come first, because the other methods read the picture,
 * stage and mode it stores. It rebuilds the indicators, counts the new ones and passes both to the
 * counter and flight panel. The flight starts directly, on the open event or when
 * IndicsScrollAnimFinished is called, and a flag limits it to one start per set-up.
 */
#include "hud/ObjectivesPanel2.h"

#include <algorithm>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/ObjectivesPanel.h"
#include "hud/ScoreManager.h"
#include "hud/ScrollShowLong.h"
#include "hud/UIStageIndic.h"
#include "session/GameSceneManager.h"
#include "session/PanelAnimation.h"
#include "session/PlaySession.h"

namespace tv {

namespace {
void Put(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->SetText(s);
}
void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& g : list)
        if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

std::string ObjectivesPanel2::GetTargetString(const ColorizerStage& stage) {
    return ObjectivesPanel::GetTargetString(stage);
}

// Takes the list by value, so the dropped marks set below reach the outside only through the
// manager's synchronisation, not through the caller's vector.
void ObjectivesPanel2::SetThePanel(std::shared_ptr<Colorizer> picture, int stageIndex,
                                   std::vector<ColorIndex> ciList, ModeGame gameMode) {
    // Re-arms the flight for this set-up; left true from an earlier one, it would make
    // SendIndicators return at once.
    sent_ = false;
    PanelAnimation* anim = panelAnims.get();
    if (!anim || !anim->SetAnimAtionToOpen()) gameObject()->SetActive(true);
    colorizer = std::move(picture);
    colorizerStageIndex = stageIndex;
    mode_ = gameMode;
    inBonus_ = gameMode == ModeGame::bonusLevel;
    currentColorIndics = inBonus_ ? colorIndicsBonus : colorIndicsSimple;
    currentColorIndicsPanel = inBonus_ ? colorIndicsBonusPanel : colorIndicsPanel;
    ShowAll(activateInBonus, inBonus_);
    ShowAll(activateInSimple, !inBonus_);
    // Cleared before the search so that a scroller found for the other mode's row can't decide
    // this row's flight.
    scrollShowLong.Reset();
    if (GameObject* c = currentColorIndics.get())
        if (Transform* parent = c->transform()->parent())
            if (auto* s = parent->gameObject()->GetComponent<ScrollShowLong>()) {
                scrollShowLong = s;
                s->objPanel = this;
            }
    for (auto* list : {&dummyIndicsSimple, &dummyIndicsBonus}) {
        for (Ref<GameObject>& d : *list)
            if (GameObject* g = d.get()) {
                g->SetActive(false);  // out of the row's layout at once; gone at the frame's end
                Destroy(g);
            }
        // The placeholders are needed for one set-up only; emptying both lists leaves later calls
        // nothing to destroy.
        list->clear();
    }

    const ColorizerStage* stage = colorizer ? colorizer->Stage(stageIndex) : nullptr;
    if (!inBonus_ && objectiveTextS) {
        Put(objectiveTextS, stage ? GetTargetString(*stage) : std::string());
    } else if (objectiveTextB) {
        Put(objectiveTextB, "Collect all colors");
    }
    SetColorIndics(ciList);
    SetColorProgressionTxt(ciList);
    if (!inBonus_ && levelIndicTextS) {
        Put(levelIndicTextS,
            "Level " + ColorInGameManager::GetLevelString(colorizer ? colorizer->myIndex : 0, stageIndex));
    } else if (levelIndicTextB) {
        Put(levelIndicTextB, "Collect all !!!");
    }
    if (GameSceneManager* m = gameSceneManager.get()) m->ObjectivePanelSetFinished();
    Put(bestScoreTxt, std::to_string(ScoreManager::GetBestScore(engine())));
    const PlaySession* ps = PlaySession::Instance.get();
    Put(currentScoreTxt, std::to_string(ps ? ps->scoreFromStarsOnDeath : 0));
}

// Replaces the indicators of the previous set-up, then makes one per entry. Entries are still
// counted and marked when the row or the template is absent, since that bookkeeping doesn't depend
// on an indicator.
void ObjectivesPanel2::SetColorIndics(std::vector<ColorIndex>& ciList) {
    for (Ref<UIStageIndic>& i : createdColorIndics)
        if (UIStageIndic* s = i.get()) {
            // Deactivated before Destroy so that old indicators don't share the row with the new
            // ones for the rest of the frame.
            s->gameObject()->SetActive(false);
            Destroy(s->gameObject());
        }
    createdColorIndics.clear();
    const PlaySession* ps = PlaySession::Instance.get();
    // Coming back from either kind of level turns on the mode that hides done indicators; they
    // still count as collected below.
    if (hideOnRepeatedLoad && ps && (ps->wentAwayFromSimpleLvl || ps->wentAwayFromBonusLvl))
        colorShowMode = ColorShowMode::ActivesHide;
    newCollectedsCount = 0;
    GameObject* container = currentColorIndics.get();
    for (ColorIndex& c : ciList) {
        UIStageIndic* ind = nullptr;
        if (container && uiStageIndicPref)
            if (GameObject* go =
                    gameObject()->scene()->Instantiate(uiStageIndicPref, container->transform())) {
                go->SetActive(true);
                ind = go->GetComponent<UIStageIndic>();
            }
        if (ind) {
            ind->SetColorIndex(c);
            ind->Unfill();
            createdColorIndics.emplace_back(ind);
        }
        bool counted = false;
        if (c.done) {
            counted = true;
            if (ind) {
                ind->Fill();
                if (colorShowMode == ColorShowMode::ActivesHide) ind->Hide();
            }
        }
        // Cancels the count made just above. With hideDropped on, a new done colour, a done one
        // already dropped and a missing one give a count of 1.
        if (c.fullyUsed || (c.dropped && hideDropped)) {
            if (ind) ind->Hide();
            counted = false;
        }
        if (counted) ++newCollectedsCount;
        // Set after the test above, which needs the old value. It applies to missing colours as
        // well as done ones.
        if (dropCIs) c.dropped = true;
    }
    if (dropCIs)
        if (ColorInGameManager* m = colorInGameManager.get()) m->SynchCIListWithColorizer(ciList);
    // Needs each entry to be newly counted: one missing, fully used or hidden dropped colour keeps
    // these objects on. An empty list compares 0 with 0 and turns them off.
    if (newCollectedsCount == static_cast<int>(ciList.size())) ShowAll(allCollectedTurnOffs, false);
    if (ColorNumberIndic* counter = colorNumberIndic.get()) {
        const GameSceneManager* m = gameSceneManager.get();
        // A run that missed its target reports 0 to the counter, although its indicators stay as
        // filled above. Without a manager the target is taken as reached.
        const bool missed = m && !m->GameTargetReached();
        counter->SetMe(colorizer, missed ? 0 : newCollectedsCount);
    }
    if (ColorIndicsPanel* p = currentColorIndicsPanel.get()) {
        // The flight panel gets its indicators and counter before any path below can start the
        // flight.
        p->uIStageIndics = createdColorIndics;
        p->SetColorNumberIndic(colorNumberIndic.get());
    }
    ScrollShowLong* scroller = scrollShowLong.get();
    if (scroller) scroller->CheckLen();
    // For a long row the flight is left to IndicsScrollAnimFinished; with sending switched off,
    // neither route starts it.
    if ((scroller && scroller->isLong) || !sendActiveColorIndics) return;
    PanelAnimation* anim = panelAnims.get();
    if (!anim || !anim->CheckIfAnimationEnabled()) {
        SendIndicators();
        return;
    }
    // The open event may outlive the panel, so the callback tests a Ref before using it.
    Ref<ObjectivesPanel2> self(this);
    anim->SetAnimationOpenEvent([self] {
        if (self) self->SendIndicators();
    });
}

void ObjectivesPanel2::SendIndicators() {
    // Both the open event and the end of scrolling can lead here; the first call wins until
    // SetThePanel runs again.
    if (sent_) return;
    sent_ = true;
    if (ColorIndicsPanel* p = currentColorIndicsPanel.get()) p->SendIndicToDestCaller();
}

void ObjectivesPanel2::IndicsScrollAnimFinished() {
    if (sendActiveColorIndics) SendIndicators();
}

// Uses the stage stored by SetThePanel to pick the wording, so a call before that, or in bonus
// mode, changes nothing.
void ObjectivesPanel2::SetProgressionSimple(const std::string& progression, const std::string& valueStr,
                                            bool done) {
    if (inBonus_ || !progressionTextS) return;
    const ColorizerStage* stage = colorizer ? colorizer->Stage(colorizerStageIndex) : nullptr;
    if (!stage) return;
    Put(progressionTextS,
        ObjectivesPanel::ProgressionText(stage->gameTargetType, progression, valueStr, done));
}

// Counts done colours whether or not they were dropped earlier, unlike newCollectedsCount. With
// five entries, three done and two of those dropped and hidden, the text is "3 of 5" while the new
// count is 1.
void ObjectivesPanel2::SetColorProgressionTxt(const std::vector<ColorIndex>& ciList) {
    const int collected = static_cast<int>(
        std::count_if(ciList.begin(), ciList.end(), [](const ColorIndex& c) { return c.done; }));
    const std::string text =
        ObjectivesPanel::ColorProgressionText(collected, static_cast<int>(ciList.size()));
    Put(colorProgressionS, text);
    Put(colorProgressionB, text);
}

void ObjectivesPanel2::ClosePanel() {
    PanelAnimation* anim = panelAnims.get();
    // Deactivates the panel directly only when there is no animation object or it declines to
    // close.
    if (!anim || !anim->SetAnimationToClose()) gameObject()->SetActive(false);
}

}  // namespace tv
