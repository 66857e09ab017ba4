#pragma once
#include <memory>

#include "hud/ColorNumberStyle.h"
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class Button;
class ColorInGameManager;
class GameSceneManager;
class NotificationsPanel;
class PauseAndTimeManager;
class PowerupsManager;
class ScoreManager;
class Transform;
class UIManager;
class UiKit;

/// The objects of the game scene the level's panels work with.
struct LevelPanelsTargets {
    GameSceneManager* driver = nullptr;
    ColorInGameManager* colors = nullptr;
    UIManager* ui = nullptr;
    PauseAndTimeManager* pause = nullptr;
    ScoreManager* score = nullptr;
    PowerupsManager* powerups = nullptr;
    /// How colours' numbers are drawn (on the stage buttons, whose templates are shared).
    ColorNumberStyle numbers;
};

/// What the game scene keeps of the built panels.
struct LevelPanelsBuilt {
    /// Buttons that let the game go on, topmost panel first: the tutorial's explanation,
    /// the new best score, the start panel's play.
    std::vector<Button*> goOnButtons;
    Button* replayButton = nullptr;        ///< the game-over panel's
    std::vector<Button*> replayButtons;    ///< the other result panels'
    Button* levelPathButton = nullptr;     ///< the stage-passed panel's way back to the level path
    std::vector<Button*> colourButtons;    ///< the result panels' "colour it" buttons
    std::vector<Button*> continueButtons;  ///< the game-over panel's free and video continues
    /// The result panels' ways on: the next stage or picture, the level path (game over's too).
    std::vector<Button*> onwardButtons;
    Button* bonusButton = nullptr;  ///< the stages-passed panel's bonus level
    NotificationsPanel* notices = nullptr;
};

/// Builds every panel of a level on its own canvas above the heads-up display (start
/// objectives, pause, game over with its continues, stage passed, both picture panels,
/// new best score, the tutorial's explanation and question, the developer alert, and
/// the notices) and wires them to the level. Layout from assets/ui/level_panels.json.
LevelPanelsBuilt BuildLevelPanels(const std::shared_ptr<UiKit>& kit, const LevelPanelsLayout& layout,
                                  const LevelPanelsTargets& targets);

}  // namespace tv
