/*
 * Carries a level's colours from set-up to the result panels. SetColorizer or SetColorizerBonus
 * comes first and fixes the picture and the pickup spacing; SetIndics or SetIndicsBonus then fills
 * ciListForLevel, the colours that count for this level, and colorIndexesToGen, those still to be
 * offered. During play a due check is followed by GetCurrentCCParams, and
 * UpdateGenerationProgressIntervalDist moves the threshold on. Collected colours change only
 * ciListForLevel until a Synch method copies them into currentColorizer, which the result panels
 * are chosen from.
 */
#include "colouring/ColorInGameManager.h"

#include <algorithm>
#include <cmath>

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hud/GameColorIndics.h"
#include "hud/HeaderLevelPassed.h"
#include "hud/LevelsPassedCompletePanel.h"
#include "hud/LevelsPassedIncompletePanel.h"
#include "hud/ObjectivesPanel.h"
#include "hud/ObjectivesPanel2.h"
#include "hud/ScoreManager.h"
#include "hud/UIStageIndic.h"
#include "playfield/CameraMover.h"
#include "playfield/stars/ColorCollectable.h"
#include "session/GameSceneManager.h"
#include "session/ISoundPlayer.h"
#include "session/PanelAnimation.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/TimeCounter.h"

namespace tv {

namespace {

// Gives -1 without a session or picture, so the tests for pictures 1 and 2 simply fail.
int SessionPicture() {
    PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->currentColorizer ? ps->currentColorizer->myIndex : -1;
}

ModeGame SessionMode() {
    PlaySession* ps = PlaySession::Instance.get();
    return ps ? ps->gameMode : ModeGame::undefined;
}

// Falls back to stage 0, the first stage, when no session exists.
int SessionStage() {
    PlaySession* ps = PlaySession::Instance.get();
    return ps ? ps->currentColorizerStage : 0;
}

}  // namespace

std::string ColorInGameManager::GetLevelString(int colorizerIndex, int stageIndex) {
    return std::to_string(colorizerIndex) + "." + std::to_string(stageIndex + 1);
}

void ColorInGameManager::Awake() {
    // The first pictures put several pickups up at once, so one colour may be out twice.
    const int p = SessionPicture();
    if (p == 1 || p == 2) allowMultipleCCs = true;
}

// --- set-up ------------------------------------------------------------------

void ColorInGameManager::SetColorizer(std::shared_ptr<Colorizer> colorizer, int stageIndex) {
    // A null picture leaves the manager exactly as it was.
    if (!colorizer) return;
    currentColorizer = std::move(colorizer);
    currentCStageIndex = stageIndex;
    // Reads currentColorizer and currentCStageIndex, so both must be set before this call.
    CountColorIntervals();
    // Taken at set-up, before this level writes anything back: FinishingPanelsFor later needs to
    // know whether the picture was already complete on entry.
    colorizerWasFullyPassedBefore =
        currentColorizer->allTargetsCompleted && currentColorizer->AreAllColorsPassed();
    nowIsHighestStageInCol = currentColorizer->IsLastStage(SessionStage());
}

// Derives colorGenInterval, the gap between pickups, and currentProgressInterval, the progress at
// which the next one is due. Both are in the unit the due checks compare: time for a Time target,
// distance for the others.
void ColorInGameManager::CountColorIntervals() {
    // A bonus level ignores stage targets: the first pickup is due at 0 and the gap is the fixed
    // bonus distance.
    if (SessionMode() == ModeGame::bonusLevel) {
        allowMultipleCCs = true;
        colorGenInterval = bonusCCGenDistInterval;
        currentProgressInterval = 0;
        return;
    }
    const ColorizerStage* st = currentColorizer->Stage(currentCStageIndex);
    // Without a stage the target type and the intervals keep their earlier values.
    if (!st) return;
    gameTargetType = st->gameTargetType;
    if (gameTargetType == GameTargetType::Score) {
        // A thousand points count as 40 units of height, and never less than 40.
        const float t = std::trunc(st->gameTarget / 1000.0f) * 40.0f;
        // 2500 points give trunc(2.5) * 40 = 80; 900 points give 0 and are raised to 40.
        targetVal = t > 40 ? t : 40;
    } else {
        targetVal = st->gameTarget;
    }
    // The extra 2 packs the pickups into the earlier part of the level and keeps the divisor above
    // zero for an empty list. A target of 100 with three indexes gives 100 / 5 = 20, so the
    // earliest thresholds are 20, 40 and 60.
    colorGenInterval = targetVal / static_cast<float>(st->indexes.size() + 2);
    const int p = SessionPicture();
    if (p == 1 || p == 2) {
        // With a zero gap each update puts the threshold at the latest pickup itself, so only the
        // first one, at 4, has to be waited for.
        colorGenInterval = 0;
        currentProgressInterval = 4;
    } else {
        // Starting from the field's initial 0, this makes the first pickup due one full gap into
        // the level.
        currentProgressInterval += colorGenInterval;
    }
}

// Rebuilds the indicators and the level's colour list. The argument must not be ciListForLevel
// itself, for instance through GetProgressColorIndexes, because that list is emptied before the
// argument is read.
void ColorInGameManager::SetIndics(const std::vector<ColorIndex>& ciList) {
    if (GameObject* d = dummyColorIndics.get()) d->SetActive(false);
    ciListForLevel.clear();
    for (Ref<UIStageIndic>& i : colorIndics)
        if (UIStageIndic* s = i.get()) s->Hide();
    colorIndics.clear();
    if (GameColorIndics* g = gameColorIndics.get()) colorIndics = g->CreateColorIndics(ciList);
    for (const ColorIndex& c : ciList) {
        // A colour collected earlier still gets an indicator and counts towards the level, but no
        // pickup is scheduled for it.
        if (!c.done) colorIndexesToGen.push_back(c);
        ciListForLevel.push_back(c);
        ciListInitialBackup.push_back(c);
    }
}

// Opens the schedule at progress 0 and lets one colour be out several times. The stage index and
// colorGenInterval are left as they are.
void ColorInGameManager::SetColorizerBonus(std::shared_ptr<Colorizer> colorizer) {
    if (!colorizer) return;
    currentColorizer = std::move(colorizer);
    allowMultipleCCs = true;
    currentProgressInterval = 0;
}

// Only 0, 1 and 2 have a row; the loop in SetIndicsBonus stays within them and so dereferences the
// result without a check.
std::vector<Ref<UIStageIndic>>* ColorInGameManager::SelectIndicsList(int k) {
    switch (k) {
        case 0:
            return &bonusIndsList1;
        case 1:
            return &bonusIndsList2;
        case 2:
            return &bonusIndsList3;
        default:
            return nullptr;
    }
}

// Spreads the picture's whole colour list over up to three prepared rows of slots. With rows of
// five and seven colours, row 0 takes colours 0 to 4, row 1 takes 5 and 6 and hides its other
// three slots, and row 2 is never reached, so its panel is not switched on.
void ColorInGameManager::SetIndicsBonus(const std::shared_ptr<Colorizer>& colorizer) {
    if (GameObject* d = dummyColorIndics.get()) d->SetActive(false);
    if (GameObject* p = pnlColorIndics.get()) p->SetActive(false);
    colorIndics.clear();
    if (!colorizer) return;
    const std::vector<ColorIndex>& colours = colorizer->colorInds;
    size_t i = 0;
    for (int r = 0; r < 3 && i < colours.size(); ++r) {
        if (static_cast<size_t>(r) < bonusIndsPanelList.size())
            if (GameObject* row = bonusIndsPanelList[static_cast<size_t>(r)].get()) row->SetActive(true);
        for (Ref<UIStageIndic>& slotRef : *SelectIndicsList(r)) {
            UIStageIndic* slot = slotRef.get();
            // An empty slot reference uses up no colour; the same one goes to the next slot.
            if (!slot) continue;
            if (i >= colours.size()) {
                slot->Hide();
                continue;
            }
            const ColorIndex& c = colours[i];
            slot->SetColorIndex(c);
            // Added even when the slot is hidden below, so GetIndicator can still find it.
            colorIndics.push_back(slotRef);
            if (c.done)
                slot->Fill();
            else
                colorIndexesToGen.push_back(c);
            // A colour with nothing left to paint is kept out of ciListForLevel and so does not
            // count towards the colour target.
            if (c.fullyUsed)
                slot->Hide();
            else
                ciListForLevel.push_back(c);
            ++i;
        }
    }
    // Copied once the list is complete; SetColorCollected never touches this copy, so it keeps the
    // state at the level's start.
    ciListInitialBackup = ciListForLevel;
    gameObject()->SetActive(true);
}

// Places one pickup per entry of ciListForLevel at the positions given for this picture and stage.
// The list must be filled before this call; when it is empty, nothing is placed or logged.
void ColorInGameManager::GenerateCCsForTutorial() {
    std::optional<std::vector<Vec2>> places;
    if (tutorialPickupPositions) places = tutorialPickupPositions(SessionPicture(), SessionStage());
    for (size_t i = 0; i < ciListForLevel.size(); ++i) {
        if (!places) {
            Log::Error("No list found in nTutorial");
            return;
        }
        // Each colour without a place is reported and skipped: three colours with two places give
        // two pickups and one error. A missing template does the same for every colour.
        if (i >= places->size() || !colorCollectablePref) {
            Log::Error("CIList count of color manager and positions list in NTutorial do not match");
            continue;
        }
        GameObject* go = gameObject()->scene()->Instantiate(colorCollectablePref);
        go->transform()->SetPosition(Vec3((*places)[i], 0));
        if (auto* cc = go->GetComponentInChildren<ColorCollectable>()) {
            cc->SetColorManager(this);
            cc->SetIndex(ciListForLevel[i].index);
            cc->SetColor(ciListForLevel[i].color);
        }
    }
}

// --- pickup schedule ---------------------------------------------------------

bool ColorInGameManager::IsDistToGenerateCC(float distPassed) const {
    // Time targets are left to IsTimeToGenerateCC, so for one target type at most one of the two
    // checks can be true. Score targets are scheduled by distance as well.
    if (gameTargetType == GameTargetType::Time) return false;
    return !colorIndexesToGen.empty() && distPassed >= currentProgressInterval;
}

// The comparison is strict here: with a threshold of 20, a distance of 20 is due but a time of 20
// is not yet.
bool ColorInGameManager::IsTimeToGenerateCC(float timePassed) const {
    return !colorIndexesToGen.empty() && gameTargetType == GameTargetType::Time &&
           currentProgressInterval < timePassed;
}

// createdCICCs holds the colours handed out and not yet reported destroyed. It is ignored when
// several pickups of one colour are allowed.
bool ColorInGameManager::IsBusy(int index) const {
    if (allowMultipleCCs) return false;
    return std::any_of(createdCICCs.begin(), createdCICCs.end(),
                       [index](const ColorIndex& c) { return c.index == index; });
}

// Offers the remaining colours in rotation. With three entries the turns run 0, 1, 2 and then wrap
// to 0.
ColorIndex ColorInGameManager::GetCurrentCCParams() {
    if (colorIndexesToGen.empty()) return ColorIndex::InvalidCI();
    int turn = currentCCTurn;
    // Catches both ends: a turn past the list after a full round or a removal, and -1 when
    // SetColorCollected steps back from 0.
    if (turn < 0 || turn >= static_cast<int>(colorIndexesToGen.size())) turn = 0;
    // The turn moves on even if the colour proves busy, so the next call tries another entry
    // instead of sticking to this one.
    currentCCTurn = turn + 1;
    const ColorIndex c = colorIndexesToGen[static_cast<size_t>(turn)];
    if (IsBusy(c.index)) return ColorIndex::InvalidCI();
    // From here the colour is busy until SetCCDestroyed is called with its index; without that
    // call it would never be offered again.
    if (!allowMultipleCCs) createdCICCs.push_back(c);
    return c;
}

// Frees one entry per call, the newest with this index; an unknown index changes nothing.
void ColorInGameManager::SetCCDestroyed(int index) {
    for (auto it = createdCICCs.rbegin(); it != createdCICCs.rend(); ++it)
        if (it->index == index) {
            // erase needs a forward iterator, and the base of the next reverse iterator points at
            // the same element as it. The erase invalidates the loop's iterators, hence the
            // immediate return.
            createdCICCs.erase(std::next(it).base());
            return;
        }
}

void ColorInGameManager::UpdateGenerationProgressIntervalDist(float latestY, float latestTimerTime) {
    // The gap is counted from the latest pickup, not from the old threshold: a gap of 20 and a
    // latest height of 33 make the next one due at 53.
    currentProgressInterval =
        colorGenInterval + (gameTargetType == GameTargetType::Time ? latestTimerTime : latestY);
}

// --- collecting --------------------------------------------------------------

void ColorInGameManager::SetColorCollected(int index) {
    size_t p = 0;
    for (size_t i = colorIndexesToGen.size(); i-- > 0;)
        if (colorIndexesToGen[i].index == index) {
            p = i;
            break;
        }
    // Stays false when the colour was already collected, as happens when two pickups of one colour
    // are out.
    bool newlyCollected = false;
    for (ColorIndex& c : ciListForLevel) {
        if (c.index != index) continue;
        if (!c.done) newlyCollected = true;
        // Building the entry anew sets done and keeps the colour and the dropped flag; this
        // constructor also resets fullyUsed to false.
        c = ColorIndex(index, c.color, true, c.dropped);
    }
    // A repeated pickup stops here, so the schedule is not shortened twice and the colour target
    // is not reported again.
    if (!newlyCollected) return;
    if (p < colorIndexesToGen.size())
        colorIndexesToGen.erase(colorIndexesToGen.begin() + static_cast<long>(p));
    --currentCCTurn;  // the list got shorter: do not skip the colour that moved up
    const auto done = std::count_if(ciListForLevel.begin(), ciListForLevel.end(),
                                    [](const ColorIndex& c) { return c.done; });
    // Only a newly collected colour gets this far, so the comparison becomes true with the last
    // missing one.
    if (done == static_cast<long>(ciListForLevel.size())) {
        if (GameSceneManager* m = gameSceneManager.get()) m->SetColorTargetReached();
        if (currentColorizer) currentColorizer->CollectedAllStageColors(SessionStage());
    }
}

// Returns the first live indicator for the colour, or null when there is none, so callers must
// check.
Transform* ColorInGameManager::GetIndicator(int index) {
    for (Ref<UIStageIndic>& i : colorIndics)
        if (UIStageIndic* s = i.get(); s && s->myCIIndex == index) return s->transform();
    return nullptr;
}

// Unlike GetIndicator, this goes on past the first match and fills every indicator of the colour.
void ColorInGameManager::SetIndicFilled(int index) {
    for (Ref<UIStageIndic>& i : colorIndics)
        if (UIStageIndic* s = i.get(); s && s->myCIIndex == index) s->Fill();
}

// --- progress and write-back -------------------------------------------------

float ColorInGameManager::GetProgression(bool& isCompleted, bool reversed) const {
    // Without a picture or stage the answer is 0 and not completed.
    isCompleted = false;
    const ColorizerStage* st = currentColorizer ? currentColorizer->Stage(currentCStageIndex) : nullptr;
    if (!st) return 0;
    // A stage passed earlier counts as completed whatever the current value is.
    isCompleted = st->stagePassed;
    float value = 0;
    switch (st->gameTargetType) {
        // If the counter for the target type is not set, the value stays 0.
        case GameTargetType::Time:
            if (TimeCounter* t = timeCounter.get()) value = t->timePassed;
            break;
        case GameTargetType::Score:
            if (ScoreManager* s = scoreManager.get()) value = static_cast<float>(s->scoreFromStars);
            break;
        case GameTargetType::Distance:
            // Rounded down, so 99.9 of 100 gives 99 and does not complete the stage early.
            if (CameraMover* c = camMover.get()) value = std::floor(c->DistancePassed());
            break;
    }
    const float target = st->gameTarget;
    if (!reversed) {
        // The result is capped at the target: 120 of 100 is returned as 100.
        if (target <= value) {
            isCompleted = true;
            value = target;
        }
        return value;
    }
    // 70 of 100 leaves 30; 120 of 100 would leave -20 and is returned as 0, completed.
    const float left = target - value;
    if (left <= 0) {
        isCompleted = true;
        return 0;
    }
    return left;
}

// Uses each entry's own index as its position in the picture, so a list holding only some of the
// colours leaves the rest alone. The whole entry is replaced, flags included.
void ColorInGameManager::WriteIntoColorizer(const std::vector<ColorIndex>& list) {
    if (!currentColorizer) return;
    for (const ColorIndex& c : list)
        if (currentColorizer->IndexInRange(c.index))
            currentColorizer->colorInds[static_cast<size_t>(c.index)] = c;
}

// Updates the picture in memory and hands the same colours to the session, without calling
// SaveStateToXml. stagePassed is only ever set here, so a failed replay does not take an earlier
// pass away.
void ColorInGameManager::SynchWithColorizer(bool targetReached) {
    if (!currentColorizer) return;
    if (targetReached)
        if (ColorizerStage* s = currentColorizer->Stage(currentCStageIndex)) s->stagePassed = true;
    WriteIntoColorizer(ciListForLevel);
    if (PlaySession* ps = PlaySession::Instance.get()) ps->SetContinueColorIndexes(ciListForLevel);
}

// Unlike SynchWithColorizer, this also saves the picture's state.
void ColorInGameManager::SynchCIListWithColorizer(const std::vector<ColorIndex>& ciList) {
    WriteIntoColorizer(ciList);
    if (currentColorizer) currentColorizer->SaveStateToXml();
}

// Puts the colours back as they were at set-up, dropping what was collected since. A stagePassed
// already set remains, and nothing is saved.
void ColorInGameManager::SynchWithColorizerInitialCIList() {
    WriteIntoColorizer(ciListInitialBackup);
}

// --- panels ------------------------------------------------------------------

void ColorInGameManager::SetObjectivesPanel() {
    // The freeze and the flag come before the panel check, so CloseObjectivesPanel can unfreeze
    // the game even when there is no panel.
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->FreezeGame(false);
    objectivesPanelOpen = true;
    ObjectivesPanel2* panel = objPanel2.get();
    if (!panel) return;
    if (SessionMode() == ModeGame::bonusLevel)
        panel->SetShowMode(ObjectivesPanel2::ColorShowMode::ActivesFill);
    panel->SetThePanel(currentColorizer, currentCStageIndex, ciListForLevel, SessionMode());
}

void ColorInGameManager::CloseObjectivesPanel() {
    // A second close does nothing; otherwise the sounds and the tutorial call would be repeated.
    if (!objectivesPanelOpen) return;
    objectivesPanelOpen = false;
    if (ObjectivesPanel2* panel = objPanel2.get()) panel->ClosePanel();
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->UnfreezeGame();
    ISoundPlayer::Click(engine());
    // The level is under way: its start is heard over the click.
    ISoundPlayer::Play(engine(), SoundName::StartGame);
    GameSceneManager* m = gameSceneManager.get();
    if (!m) return;
    m->TimeToBeginTutorial();
    if (m->currentGameMode != ModeGame::tutorial) m->TurnOnLines();
}

// Writes the progress and target texts; without a stage the panel's texts stay as they were. The
// value is cut to a whole number, while a target that is not a time goes through ShortNumber.
void ColorInGameManager::FillProgression(ObjectivesPanel2& panel, bool reversed) {
    const ColorizerStage* st = currentColorizer ? currentColorizer->Stage(currentCStageIndex) : nullptr;
    if (!st) return;
    bool done = false;
    const float value = GetProgression(done, reversed);
    const bool time = st->gameTargetType == GameTargetType::Time;
    const std::string v = time ? TimeCounter::GetTimeString(value) : std::to_string(static_cast<int>(value));
    const std::string target =
        time ? TimeCounter::GetTimeString(st->gameTarget) : ObjectivesPanel::ShortNumber(st->gameTarget);
    panel.SetProgressionSimple(v, target, done);
}

void ColorInGameManager::SetPauseObjectivesPanel() {
    ObjectivesPanel2* panel = pauseObjPanel2.get();
    if (!panel) return;
    panel->SetThePanel(currentColorizer, currentCStageIndex, ciListForLevel, SessionMode());
    FillProgression(*panel, false);
    panel->SetColorProgressionTxt(ciListForLevel);
}

// Each result panel calls this before it is given its content.
void ColorInGameManager::SkipOpeningIfJustLoaded(Behaviour* panel, PanelAnimation* anim) {
    if (!panel || !anim) return;
    if (GameSceneManager::SceneLoadedAgo(engine().time().time) < 1) anim->DisableAnimation();
}

// Shows what was still missing (reversed progress), where the pause panel shows what was reached.
void ColorInGameManager::SetGameOverObjectivesPanel() {
    ObjectivesPanel2* panel = gameOverObjPanel2.get();
    if (!panel) return;
    SkipOpeningIfJustLoaded(panel, panel->panelAnims.get());
    if (SessionMode() == ModeGame::bonusLevel)
        panel->SetShowMode(ObjectivesPanel2::ColorShowMode::ActivesFill);
    panel->SetSendColorIndics(false);
    panel->SetThePanel(currentColorizer, currentCStageIndex, ciListForLevel, SessionMode());
    FillProgression(*panel, true);
}

void ColorInGameManager::SetStagePassedObjectivesPanel() {
    ObjectivesPanel2* panel = stagePassedObjPanel.get();
    if (!panel) return;
    SkipOpeningIfJustLoaded(panel, panel->panelAnims.get());
    panel->SetSendColorIndics(true);
    panel->SetThePanel(currentColorizer, currentCStageIndex, ciListForLevel, SessionMode());
    if (HeaderLevelPassed* h = headerLevelPassed.get()) h->SetMe(ciListForLevel);
}

void ColorInGameManager::SetAllStagesObjectivesPanel() {
    LevelsPassedIncompletePanel* panel = allStagesPanel.get();
    if (!panel) return;
    SkipOpeningIfJustLoaded(panel, panel->panelAnims.get());
    panel->SetMe(currentColorizer);
}

void ColorInGameManager::SetAllStagesAllColorsObjectivesPanel() {
    LevelsPassedCompletePanel* panel = allStagesAllColorsPanel.get();
    if (!panel) return;
    SkipOpeningIfJustLoaded(panel, panel->panelAnims.get());
    panel->SetMe(currentColorizer);
}

void ColorInGameManager::ShowExplanationPanel() {
    explanationPanelShown = true;
    if (GameObject* g = panelExplanation.get()) g->SetActive(true);
}

void ColorInGameManager::CloseExplanationPanel() {
    explanationPanelShown = false;
    if (GameObject* g = panelExplanation.get()) g->SetActive(false);
    ISoundPlayer::Click(engine());
}

void ColorInGameManager::DisablePanel() {
    panelDisabled = true;
    if (GameObject* p = pnlColorIndics.get()) p->SetActive(false);
}

// Chooses from the picture's state, not from ciListForLevel, so SynchWithColorizer should have
// copied this level's colours over first.
std::vector<FinishingPanel> ColorInGameManager::FinishingPanelsFor(bool reached) const {
    std::vector<FinishingPanel> out;
    if (!currentColorizer) return {FinishingPanel::GameOver};
    Colorizer& c = *currentColorizer;
    const bool allColors = c.AreAllColorsPassed();
    if (reached) {
        // The first two conditions below exclude each other and the third is independent, so at
        // most two panels are added. A picture complete on entry, with all colours but not fully
        // painted, gives AllStagesAllColors and then StagePassed.
        if (c.allTargetsCompleted || SessionMode() == ModeGame::bonusLevel) {
            if (allColors && !c.totallyPainted) out.push_back(FinishingPanel::AllStagesAllColors);
            if (!allColors && nowIsHighestStageInCol) out.push_back(FinishingPanel::AllStages);
            if (colorizerWasFullyPassedBefore) out.push_back(FinishingPanel::StagePassed);
        } else {
            out.push_back(FinishingPanel::StagePassed);
        }
    } else if (!c.allTargetsCompleted || allColors) {
        // A missed target ends in GameOver while targets are still open or when no colour is
        // missing; with only colours left to find, the stage overview is shown instead.
        out.push_back(FinishingPanel::GameOver);
    } else {
        out.push_back(FinishingPanel::AllStages);
    }
    return out;
}

// Records the choice first and then opens the panels in list order. A panel that is not set is
// skipped silently but still appears in finishingPanels.
void ColorInGameManager::ShowPanels(const std::vector<FinishingPanel>& panels) {
    finishingPanels = panels;
    finishingPanelShown = true;
    for (FinishingPanel p : panels) {
        switch (p) {
            case FinishingPanel::GameOver:
                SetGameOverObjectivesPanel();
                break;
            case FinishingPanel::StagePassed:
                SetStagePassedObjectivesPanel();
                break;
            case FinishingPanel::AllStages:
                SetAllStagesObjectivesPanel();
                break;
            case FinishingPanel::AllStagesAllColors:
                SetAllStagesAllColorsObjectivesPanel();
                break;
        }
    }
}

void ColorInGameManager::SetRightFinishingPanel(bool gameTargetReached) {
    ShowPanels(FinishingPanelsFor(gameTargetReached));
}

void ColorInGameManager::SetPreGameFinishingPanel() {
    // Nothing is shown or recorded while the picture still has open targets.
    if (!currentColorizer || !currentColorizer->allTargetsCompleted) return;
    preGameFinishingPanelShown = true;
    PlaySession* ps = PlaySession::Instance.get();
    std::vector<FinishingPanel> panels;
    // Complete colours win over everything else. StagePassed needs a session whose target was just
    // reached on a stage not chosen from the completion list; without a session the choice is
    // AllStages.
    if (currentColorizer->AreAllColorsPassed())
        panels.push_back(FinishingPanel::AllStagesAllColors);
    else if (ps && !ps->stageChosenFromCompletionList && ps->targetJustReached)
        panels.push_back(FinishingPanel::StagePassed);
    else
        panels.push_back(FinishingPanel::AllStages);
    ShowPanels(panels);
}

}  // namespace tv
