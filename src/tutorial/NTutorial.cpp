/*
 * Runs a scripted lesson as a flat list of member functions. Begin builds the list and
 * IncrementTutorialMeth runs the next entry; some entries call it again themselves, the others
 * return and leave the script waiting for a report from outside. FreezeTime therefore leads
 * straight into ActivateLine, whose strip may report back and run ReactivateLine, all in one
 * nested call. currentTutMehthIndex is the place in the script and currentLineSpaceInd the place
 * among the strips; the two move separately, the second when a strip is traced or by
 * FinishLineTurn.
 */
#include "tutorial/NTutorial.h"

#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "session/GameSceneManager.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"
#include "session/TutorialHintKeys.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialTriggerZone.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

// The same values under other names, so that a hint marked through MarkHintShown and one read
// through TutorialHintKeys, as GalleryHint does, meet on one key.
const std::string NTutorial::tutGoGalFromGameOverPPS = TutorialHintKeys::goGalFromGamOv;
const std::string NTutorial::tutGalleryColor1PPS = TutorialHintKeys::tutColor1Gallery;
const std::string NTutorial::tutPicColorizedPPS = TutorialHintKeys::tutPicColorized;
const std::string NTutorial::tut1stWinLevelSelection = TutorialHintKeys::win1LvlSel;

// The zones stay closed until the script reaches their steps, so nothing can report from them
// early.
void NTutorial::Start() {
    for (const Ref<TutorialTriggerZone>* z : {&triggerZoneX2, &triggerZoneX4, &triggerZoneX5})
        if (TutorialTriggerZone* zone = z->get()) zone->gameObject()->SetActive(false);
}

void NTutorial::ResetTutorial(SettingsStore& store) {
    store.SetInt(tutGoGalFromGameOverPPS, 0);
}

bool NTutorial::HintShown(const SettingsStore& store, const std::string& key) {
    return store.GetInt(key) == 1;
}

void NTutorial::MarkHintShown(SettingsStore& store, const std::string& key) {
    store.SetInt(key, 1);
}

// Picture 0 stage 0 gives the list, while (1, 0) and (0, 1) give nullopt. An empty
// CCListGenPlaces0_0 gives an empty list, which is not the same answer.
std::optional<std::vector<Vec2>> NTutorial::GetListOfCCPlace(int colorizerIndex, int colorizerStage) const {
    if (colorizerIndex > 0 || colorizerStage != 0) return std::nullopt;
    std::vector<Vec2> out;
    for (const Vec3& p : CCListGenPlaces0_0) out.push_back(p.xy());
    return out;
}

void NTutorial::Begin() {
    begun_ = true;
    if (lineDrawSpaces.empty()) {
        // A level of the tutorial picture without a guided field: normal play at once.
        finished_ = true;
        if (GameSceneManager* m = gameSceneManager.get()) m->FinishedTheTutorial();
        return;
    }
    using M = void (NTutorial::*)(int);
    // Entries 0 to 11 are three rounds of the same four steps, one round per line; rounds four to
    // six follow, with the zone steps at 12, 21 and 26, and 27 to 29 hand over to normal play.
    // Each ActivateLine round uses up one strip, so the list expects six in lineDrawSpaces.
    const M steps[] = {
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::SwichTriggerZoneX2,
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::SwichTriggerZoneX4,
        &NTutorial::FreezeTime,
        &NTutorial::ActivateLine,
        &NTutorial::ReactivateLine,
        &NTutorial::UnfreezeTime,
        &NTutorial::SwichTriggerZoneX5,
        &NTutorial::FreezeTime,
        &NTutorial::ActivatePlayYourselfMessage,
        &NTutorial::ActivateNormalMode,
    };
    tutorialMethods.clear();
    for (M m : steps) tutorialMethods.push_back({[this, m](int id) { (this->*m)(id); }, 0, 0});
    currentTutMehthIndex = -1;
}

void NTutorial::IncrementTutorialMeth(int) {
    Log::Info("perinc: " + std::to_string(currentTutMehthIndex) +
              " len: " + std::to_string(tutorialMethods.size()));
    // The cast matters: compared as unsigned, the starting index of -1 would look larger than the
    // size and no step would run.
    if (currentTutMehthIndex >= static_cast<int>(tutorialMethods.size()))
        return;  // past the end: stays there
    ++currentTutMehthIndex;
    if (currentTutMehthIndex >= static_cast<int>(tutorialMethods.size())) return;
    // A reference into the list, so tutorialMethods must not be rebuilt while a step is running.
    const TutorialMeth& step = tutorialMethods[static_cast<size_t>(currentTutMehthIndex)];
    if (step.delay > 0)
        StartRoutine(RunAfter(step));
    else
        Run(step);
}

// Takes the step by value, because the coroutine outlives the caller's reference while it waits.
Routine NTutorial::RunAfter(TutorialMeth step) {
    co_await WaitForSeconds(step.delay);
    Run(step);
}

void NTutorial::Run(const TutorialMeth& step) {
    if (step.StepMethod) step.StepMethod(step.actionTypeId);
}

LineSpaceCollider* NTutorial::CurrentStrip() const {
    if (currentLineSpaceInd < 0 || currentLineSpaceInd >= static_cast<int>(lineDrawSpaces.size()))
        return nullptr;
    return lineDrawSpaces[static_cast<size_t>(currentLineSpaceInd)].get();
}

TutorialPrompt NTutorial::CurrentPrompt() const {
    TutorialPrompt p;
    if (LineSpaceCollider* s = CurrentStrip(); s && s->listenInput) {
        p.kind = TutorialPrompt::Kind::TraceLine;
        p.from = s->Beginning();
        p.to = s->End();
        return p;
    }
    GameObject* msg = playYourseflMessage.get();
    Button* b = playYourselfButton.get();
    if (msg && msg->activeInHierarchy() && b && b->gameObject()->activeInHierarchy()) {
        p.kind = TutorialPrompt::Kind::PressButton;
        p.button = b->gameObject();
    }
    return p;
}

void NTutorial::SetLastLineSpriteDrawer(LineSpriteDrawer* drawer) {
    lastActiveLineSpriteDrawer = drawer;
}

// Called as a new trace starts, so the previous line goes only when its successor is being drawn.
// The reset keeps the same drawer from being cleaned twice.
void NTutorial::SetGhostLastLineSpriteDrawer() {
    if (LineSpriteDrawer* d = lastActiveLineSpriteDrawer.get()) d->CleanFromOutside(false);
    lastActiveLineSpriteDrawer.Reset();
}

// --- steps -------------------------------------------------------------------

void NTutorial::FreezeTime(int) {
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->FreezeGame(true);
    IncrementTutorialMeth(0);
}

// No step follows by itself: the game has to run until something reports.
void NTutorial::UnfreezeTime(int) {
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->UnfreezeGame();
}

// The strip traced last stays active until the next one opens: with the index at 2, strip 1 is
// closed and strip 2 activated. The script moves on from the strip, not from here, so without a
// strip it waits for an outside report.
void NTutorial::ActivateLine(int) {
    const int prev = currentLineSpaceInd - 1;
    if (prev >= 0 && prev < static_cast<int>(lineDrawSpaces.size()))
        if (LineSpaceCollider* s = lineDrawSpaces[static_cast<size_t>(prev)].get()) s->Deactivate();
    if (LineSpaceCollider* s = CurrentStrip()) s->Activate();
}

void NTutorial::ReactivateLine(int) {
    if (LineSpaceCollider* s = CurrentStrip()) s->Reactivate();
}

void NTutorial::SwitchZone(const Ref<TutorialTriggerZone>& zone) {
    if (TutorialTriggerZone* z = zone.get()) z->gameObject()->SetActive(true);
}

void NTutorial::SwichTriggerZoneX2(int) {
    SwitchZone(triggerZoneX2);
}
void NTutorial::SwichTriggerZoneX4(int) {
    SwitchZone(triggerZoneX4);
}
void NTutorial::SwichTriggerZoneX5(int) {
    SwitchZone(triggerZoneX5);
}

void NTutorial::ActivatePlayYourselfMessage(int) {
    GameObject* msg = playYourseflMessage.get();
    if (msg) msg->SetActive(true);
    TutorialUIHighlight* h = highlightUIPanel.get();
    Button* b = playYourselfButton.get();
    if (!h || !b) return;
    // The invitation is the highlight's: the screen darkens around the button to press.
    Ref<NTutorial> self(this);
    h->SetHighButton(b);
    h->SetText(playYourselfText);
    // The action holds a Ref and checks it, since the panel may keep the action longer than this
    // object lives.
    h->SetSpecialAction([self](int) {
        if (NTutorial* t = self.get()) t->TurnOffPlayYourselfMessage(0);
    });
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, false);
}

void NTutorial::TurnOffPlayYourselfMessage(int) {
    // The button's own press already clicked; only a call from elsewhere clicks here.
    Button* b = playYourselfButton.get();
    if (!b || !b->gameObject()->activeInHierarchy()) ISoundPlayer::Click(engine());
    if (GameObject* msg = playYourseflMessage.get()) msg->SetActive(false);
    // Dropped so that another press in the panel cannot advance the script again.
    if (TutorialUIHighlight* h = highlightUIPanel.get()) h->SetSpecialAction(nullptr);
    IncrementTutorialMeth(0);
}

void NTutorial::ActivateNormalMode(int) {
    // Set first, so that finished() is already true when the manager is told. The unfreeze below
    // ends the freeze made two entries earlier.
    finished_ = true;
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->UnfreezeGame();
    if (GameSceneManager* m = gameSceneManager.get()) m->FinishedTheTutorial();
}

TutorialMessage* NTutorial::MessageOf(LineSpaceCollider::Message m) const {
    switch (m) {
        case LineSpaceCollider::Message::DrawLine:
            return drawLineMessage.get();
        case LineSpaceCollider::Message::GoodJob:
            return goodJobMessage1.get();
        case LineSpaceCollider::Message::Obstacle:
            return obstacleMessage1.get();
        case LineSpaceCollider::Message::None:
            break;
    }
    return nullptr;
}

void NTutorial::ShowStripMessage(LineSpaceCollider::Message m) {
    if (TutorialMessage* msg = MessageOf(m)) msg->Open();
}

void NTutorial::HideStripMessage(LineSpaceCollider::Message m) {
    if (TutorialMessage* msg = MessageOf(m)) msg->Close();
}

void NTutorial::ActivateDrawLineMessage(int) {
    ShowStripMessage(LineSpaceCollider::Message::DrawLine);
}
void NTutorial::ActivateGoodJobMessage1(int) {
    ShowStripMessage(LineSpaceCollider::Message::GoodJob);
}
void NTutorial::ActivateObstacleMessage(int) {
    ShowStripMessage(LineSpaceCollider::Message::Obstacle);
}

// A button's way to close the message: it clicks and advances the script, which HideStripMessage
// alone does not.
void NTutorial::TurnOffDrawLineMessage(int) {
    ISoundPlayer::Click(engine());
    HideStripMessage(LineSpaceCollider::Message::DrawLine);
    IncrementTutorialMeth(0);
}

void NTutorial::TurnOffGoodJobMessage(int) {
    ISoundPlayer::Click(engine());
    HideStripMessage(LineSpaceCollider::Message::GoodJob);
    IncrementTutorialMeth(0);
}

void NTutorial::TurnOffObstacleMessage(int) {
    ISoundPlayer::Click(engine());
    HideStripMessage(LineSpaceCollider::Message::Obstacle);
    IncrementTutorialMeth(0);
}

void NTutorial::ActivateHighlightUIPanel(int id) {
    if (id != 0) return;
    TutorialUIHighlight* h = highlightUIPanel.get();
    if (!h) return;
    Ref<NTutorial> self(this);
    h->SetSpecialAction([self](int v) {
        if (NTutorial* t = self.get()) t->IncrementTutorialMeth(v);
    });
    h->Activate(TutorialUIHighlight::HighlightMessageType::UpgradeHealth, 0, false);
}

void NTutorial::GiveHealthPowerup(int) {
    if (setSpecialResourceVals)
        setSpecialResourceVals(1, 0);
    else
        Log::Warning("tutorial: no power-ups panel to give the health upgrade to");
    // Runs even without the panel, so a level lacking it does not stall here.
    IncrementTutorialMeth(0);
}

// Moves only the strip index. FullDraw already does this for a traced strip, so doing both for
// strip 2 would leave the index at 4 and strip 3 passed over.
void NTutorial::FinishLineTurn(int) {
    currentLineSpaceInd += 1;
}

}  // namespace tv
