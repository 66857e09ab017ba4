/*
 * Switches a grid button between its locked and unlocked look and opens or hides the stage panel
 * tied to it. Opening goes through the scene's LevelSelectionManager, which remembers the button
 * so that closing the panel and starting a game can find it again.
 */
#include "levels/LevelSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "levels/LevelSelectionManager.h"
#include "levels/StageSelectionPanel.h"

namespace tv {

void LevelSelectButton::SetUnlocked() {
    locked_ = false;
    if (Button* b = meAsButton.get()) b->SetInteractable(true);
    if (UIImage* i = myIcon.get()) i->SetColor(Color::White());
    if (GameObject* l = lockBadge.get()) l->SetActive(false);
}

void LevelSelectButton::SetLocked() {
    locked_ = true;
    if (Button* b = meAsButton.get()) b->SetInteractable(false);
    if (UIImage* i = myIcon.get()) i->SetColor(lockedTint);
    if (GameObject* l = lockBadge.get()) l->SetActive(true);
}

// The manager is looked up at each call; without one nothing is dimmed or shown. The panel is
// handed the picture only after it has been activated.
void LevelSelectButton::OpenStagePanel() {
    auto* manager = gameObject()->scene()->FindObjectOfType<LevelSelectionManager>();
    if (!manager) {
        Log::Warning("level grid: no level manager in the scene");
        return;
    }
    manager->SetCurrentLevelButton(this);
    manager->OpenDarkPanel();
    GameObject* panel = myStagesPnl.get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* stages = panel->GetComponent<StageSelectionPanel>()) stages->SetColorizer(myColorizer);
}

void LevelSelectButton::CloseStagePanel() {
    if (GameObject* panel = myStagesPnl.get()) panel->SetActive(false);
}

}  // namespace tv
