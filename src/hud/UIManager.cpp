#include "hud/UIManager.h"

#include "hud/HudText.h"

namespace tv {

void UIManager::DisplayDistance(int dist, bool specialText, const std::string& text) {
    HudText* t = distanceTxt.get();
    if (!t) return;
    t->SetText(specialText ? text : std::to_string(dist) + " m.");
}

}  // namespace tv
