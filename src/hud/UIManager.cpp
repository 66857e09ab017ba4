/*
 * Writes the game scene's texts, switches its panels on and off, and carries out what its buttons
 * ask for. Button handlers that leave the level go through PlaySession or load a scene directly,
 * while the panel methods only toggle objects. Between OnEnable and OnDisable it also listens to
 * the pause events: entering a pause records the developer setting, and leaving one compares it
 * and may start a delayed reload. Panels and texts that are not assigned are skipped.
 */
#include "hud/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hud/HudText.h"
#include "hud/PowerupsManager.h"
#include "services/Videos.h"
#include "session/GlobalData.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {

namespace {
// Does nothing for an unset reference, which lets the panel methods below call it without checks
// of their own.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& g : list) Show(g, on);
}
const std::string kGameScene(SceneNames::DotGameScene);
}  // namespace

void UIManager::OnEnable() {
    // The handlers hold a Ref and test it before use, instead of relying on a raw this pointer.
    Ref<UIManager> self(this);
    enter_ = PauseAndTimeManager::OnPauseEnter.Subscribe(this, [self] {
        if (self) self->PauseEntered();
    });
    exit_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [self] {
        if (self) self->PauseExited();
    });
}

void UIManager::OnDisable() {
    enter_.Disconnect();
    exit_.Disconnect();
}

void UIManager::Start() {
    DisplayScore(0);
    TheVideos();
    if (PowerupsManager* p = powerupsManager.get()) p->SetForGamePlay();
}

// An assigned videos is kept; otherwise the shared instance is looked up and remembered. While
// there is none the result is null and the next call looks again, so callers must check it.
Videos* UIManager::TheVideos() {
    if (!videos) videos = Videos::Instance.get();
    return videos.get();
}

void UIManager::DisplayScore(int score) {
    if (HudText* t = scoreInGame.get()) t->SetText(std::to_string(score));
}

void UIManager::DisplayDistance(int dist, bool specialText, const std::string& text) {
    HudText* t = distanceTxt.get();
    if (!t) return;
    // A dist of 12 shows as "12 m."; with specialText the number is ignored.
    t->SetText(specialText ? text : std::to_string(dist) + " m.");
}

void UIManager::UpdateStarCount(int count) {
    if (HudText* t = starCountTxt.get()) t->SetText(std::to_string(count));
}

void UIManager::HideScoreCounter() {
    if (HudText* t = scoreInGame.get()) t->gameObject()->SetActive(false);
}

void UIManager::OpenGameOverCanvas(int score, int best) {
    if (Text* t = scoreInGameOver.get()) t->SetText(std::to_string(score));
    if (Text* t = scoreBestInGameOver.get()) t->SetText(std::to_string(best));
    Show(gameOverPanel, true);
    if (PowerupsManager* p = powerupsManager.get()) p->DisabUsageleButtons();
}

// The continue and regular groups replace each other: this method and OpenGameOverRegObjs set
// both, so the two are not left showing together.
void UIManager::OpenGameOverContObjs() {
    ShowAll(gameOverRegObjs, false);
    ShowAll(gameOverContObjs, true);
}

void UIManager::OpenGameOverRegObjs() {
    ShowAll(gameOverRegObjs, true);
    ShowAll(gameOverContObjs, false);
}

void UIManager::CancelContinueButton() {
    ISoundPlayer::Click(engine());
    OpenGameOverRegObjs();
}

void UIManager::ContinueButton() {
    Videos* v = TheVideos();
    ISoundPlayer::Click(engine());
    if (!v) return;
    Ref<UIManager> self(this);
    // The result comes through a callback, so the manager is held as a Ref and tested first. Only
    // a finished advertisement continues the game; a skipped or failed one shows a message, and
    // NotFound changes nothing.
    v->ShowAdvertisement([self](AdShowResult r) {
        UIManager* m = self.get();
        if (!m) return;
        switch (r) {
            case AdShowResult::Finished:
                if (PlaySession* ps = PlaySession::Instance.get()) {
                    // The session is continued before the scene starts. Unlike in PlayAgainButton
                    // it is not cleared, and the scene is started with false.
                    ps->Continue();
                    ps->StartGameScene(false, kGameScene);
                }
                break;
            case AdShowResult::Skipped:
                // Fetched again through m, because the pointer taken at the click belongs to an
                // earlier moment.
                if (Videos* vv = m->TheVideos()) vv->ShowGenericVideoSkipped(nullptr);
                break;
            case AdShowResult::Failed:
                if (Videos* vv = m->TheVideos()) vv->ShowGenericNoVideo(nullptr);
                break;
            case AdShowResult::NotFound:
                break;
        }
    });
}

void UIManager::PlayAgainButton() {
    if (PlaySession* ps = PlaySession::Instance.get()) {
        ps->ClearSession();
        // The session's picture went with it: the level comes from the progression again.
        ps->StartGameScene(true, kGameScene);
    }
    ISoundPlayer::Click(engine());
}

void UIManager::HomeButton() {
    // Home is loaded even when there is no session to clear.
    if (PlaySession* ps = PlaySession::Instance.get()) ps->ClearSession();
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::Home), kGameScene);
    ISoundPlayer::Click(engine());
}

void UIManager::ShowTutorialAskPanel() {
    // The game stays frozen while the question is open; TutorialAskDecisionMade unfreezes it when
    // the answer is no.
    if (PauseAndTimeManager* p = pauseManager.get()) p->FreezeGame(false);
    Show(tutorialAskPanel, true);
}

// Yes leaves for the tutorial with the panel still open and no unfreeze here. No marks the
// tutorial as passed, lets the game run on and closes the panel.
void UIManager::TutorialAskDecisionMade(bool isOK) {
    ISoundPlayer::Click(engine());
    if (isOK) {
        GlobalData::prevSceneName = kGameScene;
        SceneLoading::LoadDirect(engine(), std::string(SceneNames::Tutorial), kGameScene);
        return;
    }
    GlobalData::tutorialPassed = true;
    if (PauseAndTimeManager* p = pauseManager.get()) p->UnfreezeGame();
    Show(tutorialAskPanel, false);
}

void UIManager::OpenColorExplanation() {
    Show(colorExplanation, true);
}
void UIManager::CloseColorExplanation() {
    Show(colorExplanation, false);
}
void UIManager::ShowVid4LifePnl() {
    Show(pnlWatch4Life, true);
}
void UIManager::HideVid4LifePnl() {
    Show(pnlWatch4Life, false);
}
void UIManager::ShowVid4TimePnl() {
    Show(pnlWatch4Time, true);
    // The shared parent is switched on along with the panel. Hiding the panel does not switch it
    // off again; HideVidPanelsParent does that.
    Show(vidWatchsParent, true);
}
void UIManager::HideVid4TimePnl() {
    Show(pnlWatch4Time, false);
}
void UIManager::ShowWatche4LifePnl() {
    Show(pnlWatched4Life, true);
    Show(vidWatchsParent, true);
}
void UIManager::HideWatched4LifePnl() {
    Show(pnlWatched4Life, false);
}
void UIManager::ShowWatched4TimePnl() {
    Show(pnlWatched4Time, true);
}
void UIManager::HideWatched4TimePnl() {
    Show(pnlWatched4Time, false);
}
void UIManager::ShowVidPanelsParent() {
    Show(vidWatchsParent, true);
}
void UIManager::HideVidPanelsParent() {
    Show(vidWatchsParent, false);
}

void UIManager::ResetGameScene() {
    SceneLoading::LoadDirect(engine(), kGameScene, kGameScene);
}

void UIManager::PauseEntered() {
    // PauseExited compares against this value to tell whether the setting was switched off during
    // the pause.
    devSettingsBeforePause = GlobalData::developerSettingsOn;
}

void UIManager::PauseExited() {
    // Goes on only when the setting was on at the start of the pause and is off now.
    // reloadPending_ keeps another pause exit during the wait from starting a second reload.
    if (!devSettingsBeforePause || GlobalData::developerSettingsOn || reloadPending_) return;
    // Freezes the game again, so the level does not run on behind the alert until the reload.
    if (PauseAndTimeManager* p = pauseManager.get()) p->FreezeGame(false);
    Show(devSettingsOffedAlert, true);
    reloadPending_ = true;
    StartRoutine(ReloadLater());
}

Routine UIManager::ReloadLater() {
    co_await WaitForSecondsRealtime(kDevSettingsReloadSeconds);  // the game's time stands still
    SceneLoading::LoadDirect(engine(), kGameScene, kGameScene);
}

}  // namespace tv
