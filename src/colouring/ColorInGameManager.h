#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class CameraMover;
class Colorizer;
class GameSceneManager;
class PauseAndTimeManager;
class ScoreManager;
class TimeCounter;

/// The colour targets of a level, as far as the game scene driver uses them.
///
/// Still lacks: colour pickups (none are placed, so no colour is ever collected
/// and SetColorTargetReached is never reported), the colour indicators, the
/// objectives panel's look (the panel is "closed" by itself one frame after it
/// opens, which unfreezes the game and starts the drawers), the explanation
/// panel, the tutorial pickups and the finishing panels' choice: every ending
/// shows the one game-over panel of the scene.
class ColorInGameManager : public Behaviour {
public:
    Ref<GameSceneManager> gameSceneManager;
    Ref<PauseAndTimeManager> pauseTimeManager;
    Ref<CameraMover> camMover;
    Ref<ScoreManager> scoreManager;
    Ref<TimeCounter> timeCounter;
    Ref<GameObject> gameOverPanel;

    std::shared_ptr<Colorizer> colorizer;
    int stage = 0;
    bool bonus = false;
    std::vector<ColorIndex> ciListForLevel;
    std::vector<ColorIndex> initialCIList;
    bool objectivesPanelOpen = false;
    bool finishingPanelShown = false;
    bool preGameFinishingPanelShown = false;
    bool panelDisabled = false;

    void SetColorizer(std::shared_ptr<Colorizer> copy, int stageIndex);
    void SetIndics(const std::vector<ColorIndex>& list);
    void SetColorizerBonus(std::shared_ptr<Colorizer> copy);
    void SetIndicsBonus(const std::shared_ptr<Colorizer>& copy);
    void SetObjectivesPanel();
    void CloseObjectivesPanel();
    void ShowExplanationPanel() {}
    void GenerateCCsForTutorial() {}
    void SetPreGameFinishingPanel();
    void SetRightFinishingPanel(bool gameTargetReached);
    void DisablePanel() { panelDisabled = true; }
    void SetPauseObjectivesPanel() {}
    /// Progress toward the stage target, capped at it.
    float GetProgression(bool& completed, bool forText) const;
    void SynchWithColorizer(bool save);
    void SynchWithColorizerInitialCIList();
    /// "3.2": the picture index, a point, and the stage counted from 1.
    static std::string GetLevelString(int pictureIndex, int stageIndex);

protected:
    void Update() override;

private:
    bool closeNextFrame_ = false;
};

}  // namespace tv
