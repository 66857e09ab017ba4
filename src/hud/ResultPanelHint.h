#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class Engine;
class LevelHighlight;

/// The first-time hint of the panel a picture's last stage ends on: once the panel has
/// opened, its colour-it-now button is lifted under the tutorials' highlight with the
/// words "Level fineshed!\nColors collected" and the hand beside it, until the player
/// presses it; then "goGalFromGamOv" is set and the hint never shows again. The panel
/// calls AfterOpening with its parts.
class ResultPanelHint {
public:
    static constexpr const char* kText = "Level fineshed!\nColors collected";
    /// The colour-it-now hint was pressed in this run of the game.
    static bool tutorialColorItNowPressed;

    /// What the panel does once it is open: hides the input blocker, then shows the hint
    /// unless "goGalFromGamOv" is set. True when the hint was shown.
    static bool AfterOpening(Engine& engine, LevelHighlight* highlight, Button* colorItNow, GameObject* hand,
                             GameObject* blockRaycasts);
};

}  // namespace tv
