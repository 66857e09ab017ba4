#include "hud/UIManager.h"

#include "engine/core/GameObject.h"
#include "hud/HudText.h"

namespace tv {

void UIManager::DisplayDistance(int dist, bool specialText, const std::string& text) {
    HudText* t = distanceTxt.get();
    if (!t) return;
    t->SetText(specialText ? text : std::to_string(dist) + " m.");
}

void UIManager::DisplayScore(int score) {
    if (HudText* t = scoreTxt.get()) t->SetText(std::to_string(score));
}

void UIManager::UpdateStarCount(int count) {
    if (HudText* t = starCountTxt.get()) t->SetText(std::to_string(count));
}

void UIManager::HideScoreCounter() {
    if (HudText* t = scoreTxt.get()) t->gameObject()->SetActive(false);
}

}  // namespace tv
