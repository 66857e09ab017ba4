/*
 * Shows how many health and slowdown boosts are held, spends them on a press, and runs the video
 * offers that add more. Counts come from PlayerPowerResources unless isInSpecialCase is set, when
 * the special counters are shown and spent instead. There are two sets of buttons, and
 * forGamePlay_ chooses which one UpdateCounterTexts shows or hides. A press with no Dot or no
 * pause manager opens an offer panel and Watch plays the video; ShowPanel freezes the game and
 * CloseAll releases it.
 */
#include "hud/PowerupsManager.h"

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"
#include "hud/PlayerPowerResources.h"
#include "services/Videos.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace tv {

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void Write(const Ref<Text>& t, int n) {
    if (Text* x = t.get()) x->SetText(std::to_string(n));
}
}  // namespace

void PowerupsManager::Awake() {
    forGamePlay_ = static_cast<bool>(pauseManager);
}

void PowerupsManager::OnEnable() {
    Ref<PowerupsManager> self(this);
    // The handler holds a Ref and checks it, so a call that arrives after this object is gone does
    // nothing.
    pauseExit_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [self] {
        if (self) self->UpdateCounterTexts();
    });
}

void PowerupsManager::OnDisable() {
    pauseExit_.Disconnect();
}

void PowerupsManager::Start() {
    // SetForGamePlay and SetForOther leave the counts alone until this is true, as Start brings
    // them up to date itself.
    started_ = true;
    TheVideos();
    UpdateCounterTexts();
    if (InTutorialMode()) {
        Show(healthButtonsGP_GO, false);
        Show(timeButtonsGP_GO, false);
        Show(extraLinesCont, false);
    }
}

Videos* PowerupsManager::TheVideos() {
    if (!videos) videos = Videos::Instance.get();
    return videos.get();
}

int PowerupsManager::PictureIndex() const {
    const PlaySession* ps = PlaySession::Instance.get();
    // -1 stands for no session or no picture, so it cannot be mistaken for index 0, which
    // UpdateCounterTexts treats as the first picture.
    return ps && ps->currentColorizer ? ps->currentColorizer->myIndex : -1;
}

bool PowerupsManager::InTutorialMode() const {
    const PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->gameMode == ModeGame::tutorial;
}

void PowerupsManager::MarkShown(const char* key) {
    if (SettingsStore* s = engine().Get<SettingsStore>()) s->SetInt(key, 1);
}

// Touches just the set chosen by gamePlayForm; the other keeps its state, which is why
// SetForGamePlay and SetForOther hide the set they leave.
void PowerupsManager::ApplyGroup(bool gamePlayForm, GameObject* playGroup, GameObject* otherGroup,
                                 bool show) {
    if (GameObject* g = gamePlayForm ? playGroup : otherGroup) g->SetActive(show);
}

void PowerupsManager::WriteCounts(int upgrades, int slowdowns) {
    Write(healthHealersGPText, upgrades);
    Write(healthHealersText, upgrades);
    Write(timeSloGPText, slowdowns);
    Write(timeSloText, slowdowns);
}

void PowerupsManager::UpdateCounterTexts() {
    const PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    const int upgrades = isInSpecialCase ? specialUpgrades : r ? r->upgrades : 0;
    const int slowdowns = isInSpecialCase ? specialSlowdowns : r ? r->slowdowns : 0;
    const int lines = r ? r->extraLines : 0;
    const bool firstPicture = PictureIndex() == 0;

    // The button shows once there is something to spend or it has been shown before, but not on
    // picture 0. With 0 upgrades and healthEverShown true it stays visible with a 0; on picture 0
    // even 5 upgrades leave it hidden.
    const bool health = (upgrades > 0 || healthEverShown) && !firstPicture;
    ApplyGroup(forGamePlay_, healthButtonsGP_GO.get(), healthButtonsGO.get(), health);
    if (health && !healthEverShown) MarkShown(healthBtnEverShownPPS);
    const bool slow = (slowdowns > 0 || slowdownEverShown) && !firstPicture;
    ApplyGroup(forGamePlay_, timeButtonsGP_GO.get(), timeButtonsGO.get(), slow);
    if (slow && !slowdownEverShown) MarkShown(timeBtnEverShownPPS);
    WriteCounts(upgrades, slowdowns);

    // The inverse of the rule above: no lines and not shown before, or picture 0, hides the
    // container.
    if ((lines <= 0 && !extraLinesEverShown) || firstPicture) {
        Show(extraLinesCont, false);
    } else {
        Show(extraLinesCont, true);
        UpdateExtraLinesText();
        if (!extraLinesEverShown) MarkShown(lineBtnEverShownPPS);
    }
}

void PowerupsManager::UpdateExtraLinesText() {
    if (!extraLinesCont) return;
    const PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    Write(extraLinesText, r ? r->extraLines : 0);
}

// Adds the granted amounts to the stock of this moment: a grant of 2 with 3 upgrades stored gives
// 5. Later changes to the stock don't reach these copies, and a press lowers the copies alone.
void PowerupsManager::SetSpecialResourceVals(int upgrades, int slowdowns) {
    const PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    isInSpecialCase = true;
    specialUpgrades = upgrades + (r ? r->upgrades : 0);
    specialSlowdowns = slowdowns + (r ? r->slowdowns : 0);
    WriteCounts(specialUpgrades, specialSlowdowns);
}

void PowerupsManager::ClickHealthPU() {
    if (isInSpecialCase) {
        if (specialUpgrades > 0) {
            --specialUpgrades;
            if (Dot* d = Dot::Instance.get()) d->AddHealth(1, true);
            WriteCounts(specialUpgrades, specialSlowdowns);
        }
        return;
    }
    Dot* dot = Dot::Instance.get();
    if (!dot) {
        ShowPanel(vidForLifePnl.get());
        return;
    }
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    // Everything is tested before UseUpgrade, because that call already takes and saves the
    // upgrade; at full health or while paused none may be lost.
    if (r && r->HasUpgrades() && !PauseAndTimeManager::Paused() && !dot->HealthIsMax()) {
        // The health sound comes with the health point.
        if (r->UseUpgrade()) dot->AddHealth(1, true);
    }
    UpdateCounterTexts();
}

void PowerupsManager::ClikTimePU() {
    PauseAndTimeManager* pm = pauseManager.get();
    if (isInSpecialCase) {
        if (specialSlowdowns > 0) {
            --specialSlowdowns;
            if (pm) pm->TurnSlowdownOn();
            WriteCounts(specialUpgrades, specialSlowdowns);
        }
        return;
    }
    if (!pm) {
        ShowPanel(vidForTimeSlowPnl.get());
        return;
    }
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    if (Dot::Instance && r && r->HasSlowdowns() && !PauseAndTimeManager::Paused()) {
        // A running slowdown can be renewed only in its last tenth: at 9.5 of 10 passed the ratio
        // is 0.95 and a new one may start, at 5 of 10 the press spends nothing. The test for a
        // positive amount comes first to avoid dividing by 0.
        const bool mayStart = !pm->timeSlowed || (pm->slowdownTimeAmount > 0 &&
                                                  pm->slowdownPassed / pm->slowdownTimeAmount > 0.9f);
        if (mayStart) {
            ISoundPlayer::Play(engine(), timeSlowdownSound);
            if (r->UseSlowDown()) pm->TurnSlowdownOn();
        }
    }
    UpdateCounterTexts();
}

void PowerupsManager::WatchForHealth() {
    Watch(Offer::Health);
}
void PowerupsManager::WatchForTimeSlow() {
    Watch(Offer::Slowdown);
}

void PowerupsManager::Watch(Offer offer) {
    CloseAll();
    // CloseAll has just unfrozen the game, so it is frozen again for the video.
    if (PauseAndTimeManager* pm = pauseManager.get()) pm->FreezeGame(false);
    Videos* v = TheVideos();
    if (!v) return;
    Ref<PowerupsManager> self(this);
    // The lambda holds a Ref and resolves it only when called, since this object may be gone by
    // the time the result comes.
    v->ShowAdvertisement([self, offer](AdShowResult result) {
        PowerupsManager* m = self.get();
        if (!m) return;
        // Shared by the skipped and failed cases, so that closing either message lets the game go
        // on.
        auto closed = [self] {
            if (self) self->NoVidPanelClosed();
        };
        switch (result) {
            case AdShowResult::Finished:
                m->ShowPanel((offer == Offer::Health ? m->givenLifePnl : m->givenTimeSlowPnl).get());
                if (PlayerPowerResources* r = PlayerPowerResources::Instance.get()) {
                    if (offer == Offer::Health)
                        r->AddUpgrades(kVideoReward);
                    else
                        r->AddSlowdowns(kVideoReward);
                    r->SaveResourses();
                }
                m->UpdateCounterTexts();
                break;
            case AdShowResult::Skipped:
                if (Videos* vv = m->TheVideos()) vv->ShowGenericVideoSkipped(closed);
                break;
            case AdShowResult::Failed:
                if (Videos* vv = m->TheVideos()) vv->ShowGenericNoVideo(closed);
                break;
            case AdShowResult::NotFound:
                break;
        }
    });
}

void PowerupsManager::ClickParentPanel() {
    if (parentClosable) CloseAll();
    ISoundPlayer::Click(engine());
}

void PowerupsManager::HideSmallPanels() {
    Show(vidForLifePnl, false);
    Show(vidForTimeSlowPnl, false);
    Show(givenLifePnl, false);
    Show(givenTimeSlowPnl, false);
}

void PowerupsManager::CloseAll() {
    // Lets a press on the parent close the next panel, even if that was turned off for this one.
    parentClosable = true;
    HideSmallPanels();
    if (PauseAndTimeManager* pm = pauseManager.get()) pm->UnfreezeGame();
    Show(parentPanel, false);
    ISoundPlayer::Click(engine());
}

void PowerupsManager::ShowPanel(GameObject* panel) {
    ISoundPlayer::Click(engine());
    HideSmallPanels();
    if (PauseAndTimeManager* pm = pauseManager.get()) pm->FreezeGame(false);
    Show(parentPanel, true);
    if (panel) panel->SetActive(true);
}

void PowerupsManager::HidePanel(GameObject* panel) {
    if (PauseAndTimeManager* pm = pauseManager.get()) pm->FreezeGame(false);
    Show(parentPanel, true);
    if (panel) panel->SetActive(false);
}

void PowerupsManager::NoVidPanelClosed() {
    PauseAndTimeManager* pm = pauseManager.get();
    // Without a Dot there is no play to resume, so the freeze is left as it is.
    if (pm && Dot::Instance) pm->UnfreezeGame();
}

void PowerupsManager::SetForGamePlay() {
    forGamePlay_ = true;
    Show(healthButtonsGO, false);
    Show(timeButtonsGO, false);
    Show(healthButtonsGP_GO, true);
    Show(timeButtonsGP_GO, true);
    // The display rules (counts, first picture, tutorial) still hold for what was shown.
    if (started_) {
        UpdateCounterTexts();
        if (InTutorialMode()) {
            Show(healthButtonsGP_GO, false);
            Show(timeButtonsGP_GO, false);
            Show(extraLinesCont, false);
        }
    }
}

void PowerupsManager::SetForOther() {
    forGamePlay_ = false;
    Show(healthButtonsGP_GO, false);
    Show(timeButtonsGP_GO, false);
    Show(healthButtonsGO, true);
    Show(timeButtonsGO, true);
    if (started_) UpdateCounterTexts();
}

// Hides both sets; a later UpdateCounterTexts may show the current one again.
void PowerupsManager::DisabUsageleButtons() {
    Show(healthButtonsGP_GO, false);
    Show(timeButtonsGP_GO, false);
    Show(healthButtonsGO, false);
    Show(timeButtonsGO, false);
}

}  // namespace tv
