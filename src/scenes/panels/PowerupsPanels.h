#pragma once
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class PauseAndTimeManager;
class PowerupsManager;
class SpriteDrawersManager;
class Transform;
class UiKit;

/// The game scene's power-up buttons (health, slowdown with its emptying ring, the
/// extra-lines switch) with their counts, and the video offers, wired to `powerups`.
void BuildGamePowerups(UiKit& kit, Transform* hud, const PowerupsLayout& layout, const UiPopupMotion& motion,
                       PowerupsManager& powerups, PauseAndTimeManager& pause, SpriteDrawersManager* drawers);

/// The home menu's form: the health and slowdown buttons inside `slot` (their presses
/// offer three more for a video) and the offers over the menu. Returns its manager.
PowerupsManager* BuildMenuPowerups(UiKit& kit, Transform* slot, const PowerupsLayout& layout,
                                   const UiPopupMotion& motion);

}  // namespace tv
