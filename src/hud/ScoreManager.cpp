/*
 * Keeps the score, the collected stars and the best score, and passes changes to the UI manager.
 * Update turns the camera's climb into distance points once StartCamSoreCount has taken the
 * starting height, while AddStarScore and AddStar count the stars. Both scoring paths then run
 * ShowScore, CheckScoreAim and the target text, which all read scoreFromStars.
 */
#include "hud/ScoreManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/SettingsStore.h"
#include "hud/HudText.h"
#include "hud/UIManager.h"
#include "playfield/CameraMover.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace tv {

Ref<ScoreManager> ScoreManager::Instance;

void ScoreManager::Awake() {
    // A later instance destroys its own object; the comparisons in OnDisable and OnDestroy keep it
    // from clearing the first one's reference.
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ScoreManager::OnDisable() {
    if (Instance.get() == this) Instance.Reset();
}

void ScoreManager::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void ScoreManager::Start() {
    if (SettingsStore* s = engine().Get<SettingsStore>(); s && !s->HasKey(PPBestScore))
        s->SetInt(PPBestScore, 0);
    ShowStarCount();
}

bool ScoreManager::InBonusLevel() const {
    PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->gameMode == ModeGame::bonusLevel;
}

// Prefers mainCamera and falls back on camMover. With neither it returns false and leaves y alone,
// so StartCamSoreCount begins from 0 and Update skips the frame.
bool ScoreManager::CameraHeight(float& y) const {
    if (Transform* t = mainCamera.get()) {
        y = t->position().y;
        return true;
    }
    if (CameraMover* c = camMover.get()) {
        y = c->GetCamPos().y;
        return true;
    }
    return false;
}

void ScoreManager::InitScores(int fromStars, int fromDistance) {
    // The distance part is included here: 12 and 30 give 42, with 30 in scoreFromDistance.
    scoreFromStars = fromStars + fromDistance;
    scoreFromDistance = fromDistance;
    ShowScore();
    UpdateScoreTargetTxt();
}

void ScoreManager::StartCamSoreCount() {
    float y = 0;
    CameraHeight(y);
    camStartY = prevCamY = y;
    totalDistFloored = prevDistFloored = 0;
    countCamScore = true;
}

void ScoreManager::Update() {
    if (!countCamScore) return;
    float y = 0;
    if (!CameraHeight(y)) return;
    const float h = y - camStartY;
    totalDistFloored = static_cast<int>(std::floor(h));
    // Whole units gained since the last frame: from a start at 2 with the camera now at 5.4, h is
    // 3.4 and the total 3; with 2 counted before, the gain is floor(1.4) = 1.
    frameDistFloored = static_cast<int>(std::floor(h - static_cast<float>(prevDistFloored)));
    if (totalDistFloored - prevDistFloored >= 1) {
        scoreFromDistance += frameDistFloored;
        camMovedDistance += frameDistFloored;
        ShowScore();
        CheckScoreAim();
        UpdateScoreTargetTxt();
    }
    prevCamY = y;
    prevDistFloored = totalDistFloored;
}

void ScoreManager::AddStarScore() {
    ++scoreFromStars;
    ShowScore();
    CheckScoreAim();
    if (!InBonusLevel()) UpdateScoreTargetTxt();
}

void ScoreManager::AddStar() {
    ++starCount;
    if (!InBonusLevel()) ShowStarCount();
}

void ScoreManager::SetScoreTarget(int value) {
    scoreTarget = value;
    // Activated first, because UpdateScoreTargetTxt skips a text that is inactive in the
    // hierarchy.
    if (HudText* t = scoreTargetTxt.get()) t->gameObject()->SetActive(true);
    UpdateScoreTargetTxt();
}

void ScoreManager::DisableTargetText() {
    if (HudText* t = scoreTargetTxt.get()) t->gameObject()->SetActive(false);
}

void ScoreManager::UpdateScoreTargetTxt() {
    HudText* t = scoreTargetTxt.get();
    if (!t || !t->gameObject()->activeInHierarchy() || targetTextIsConst) return;
    // With a target of 50 and a score of 42 the text reads 8; at 50 it reads "done!" and
    // targetTextIsConst stops further rewriting.
    const int left = scoreTarget - scoreFromStars;
    if (left > 0) {
        t->SetText(std::to_string(left));
    } else {
        t->SetText("done!");
        targetTextIsConst = true;
    }
}

void ScoreManager::CheckScoreAim() {
    if (!checkAimEnabled || scoreFromStars < scoreTarget) return;
    // Cleared so that the target is reported once, not again with each further point.
    checkAimEnabled = false;
    if (GameSceneManager* m = gameSceneManager.get()) m->SetGameTargetReached();
}

void ScoreManager::CheckBestScore() {
    SettingsStore* s = engine().Get<SettingsStore>();
    const int old = s ? s->GetInt(PPBestScore) : 0;
    int best = old;
    // A record must be beaten, not equalled. With 100 stored, a score of 120 is saved and sent to
    // the leaderboard, while 80 sends the old 100. The tutorial saves a record without opening the
    // panel.
    if (scoreFromStars > old) {
        if (s) s->SetInt(PPBestScore, scoreFromStars);
        PlaySession* ps = PlaySession::Instance.get();
        const bool tutorial = ps && ps->gameMode == ModeGame::tutorial;
        if (!tutorial && bestScorePanel) bestScorePanel(scoreFromStars, old);
        best = scoreFromStars;
    }
    if (sendScoreToLeaderboard) sendScoreToLeaderboard(best);
}

int ScoreManager::GetBestScore(const Engine& engine) {
    const SettingsStore* s = engine.Get<SettingsStore>();
    return s ? s->GetInt(PPBestScore) : 0;
}

int ScoreManager::GetOldScore() const {
    PlaySession* ps = PlaySession::Instance.get();
    return ps ? ps->scoreFromStarsOnDeath : 0;
}

bool ScoreManager::CheckStarEnough(int amount, bool spend) {
    // The exact amount is enough: 5 stars for a price of 5 leave 0. With spend false nothing is
    // taken.
    const int left = starCount - amount;
    if (left < 0) return false;
    if (!spend) return true;
    starCount = left;
    ShowStarCount();
    return true;
}

void ScoreManager::ChangeStarForHealth(int amount) {
    if (!CheckStarEnough(amount, true)) return;
    if (Dot* d = Dot::Instance.get()) d->AddHealth(1, true);
}

void ScoreManager::ChangeStarForTime(int amount) {
    if (!CheckStarEnough(amount, true)) return;
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->TurnSlowdownOn();
}

void ScoreManager::HideScoreText() {
    if (UIManager* u = uiManager.get()) u->HideScoreCounter();
}

void ScoreManager::ShowScore() {
    if (UIManager* u = uiManager.get()) u->DisplayScore(scoreFromStars);
}

void ScoreManager::ShowStarCount() {
    if (UIManager* u = uiManager.get()) u->UpdateStarCount(starCount);
}

}  // namespace tv
