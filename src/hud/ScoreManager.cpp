#include "hud/ScoreManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "hud/HudText.h"
#include "playfield/CameraMover.h"
#include "session/GameSceneManager.h"

namespace tv {

Ref<ScoreManager> ScoreManager::Instance;

void ScoreManager::Awake() {
    if (!Instance.Alive()) Instance = this;
}

void ScoreManager::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void ScoreManager::InitScores(int fromStars, int fromDistance) {
    scoreFromStars = fromStars;
    scoreFromDistance = fromDistance;
    // A continued level keeps counting distance from where the camera is put back.
    distanceBase_ = 0;
    if (CameraMover* c = camMover.get()) distanceBase_ = static_cast<int>(std::floor(c->DistancePassed())) - fromDistance;
    WriteScore();
}

void ScoreManager::SetScoreTarget(int target) {
    scoreTarget = target;
    if (HudText* t = targetTxt.get()) t->SetText(std::to_string(target));
}

void ScoreManager::DisableTargetText() {
    if (HudText* t = targetTxt.get()) t->gameObject()->SetActive(false);
}

void ScoreManager::HideScoreText() {
    if (HudText* t = scoreTxt.get()) t->gameObject()->SetActive(false);
}

void ScoreManager::AddStar() {
    ++scoreFromStars;
    WriteScore();
    CheckAim();
}

void ScoreManager::CheckBestScore() {
    SettingsStore* s = engine().Get<SettingsStore>();
    if (s && GetScore() > s->GetInt("BestScore")) s->SetInt("BestScore", GetScore());
}

void ScoreManager::Update() {
    if (!countingDistance) return;
    CameraMover* c = camMover.get();
    if (!c) return;
    const int d = static_cast<int>(std::floor(c->DistancePassed())) - distanceBase_;
    if (d <= scoreFromDistance) return;
    scoreFromDistance = d;
    WriteScore();
    CheckAim();
}

void ScoreManager::WriteScore() {
    if (HudText* t = scoreTxt.get()) t->SetText(std::to_string(GetScore()));
}

void ScoreManager::CheckAim() {
    if (!checkAimEnabled || GetScore() < scoreTarget) return;
    checkAimEnabled = false;
    if (GameSceneManager* m = gameSceneManager.get()) m->SetGameTargetReached();
}

}  // namespace tv
