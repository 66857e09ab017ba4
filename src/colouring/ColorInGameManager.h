#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "playfield/stars/ColorPickupReceiver.h"

namespace tv {

class CameraMover;
class Colorizer;
class GameColorIndics;
class GameSceneManager;
class HeaderLevelPassed;
class LevelsPassedCompletePanel;
class LevelsPassedIncompletePanel;
class ObjectivesPanel2;
class PanelAnimation;
class PauseAndTimeManager;
class ScoreManager;
class TimeCounter;
class UIStageIndic;

/// The result panels a level can end on.
enum class FinishingPanel { GameOver, StagePassed, AllStages, AllStagesAllColors };

/// Links a level to its picture's colours: builds the level's colour list and the
/// in-game indicators, decides when a colour pickup is due and of which colour,
/// counts collected colours and reports the colour target once, writes the colours
/// back into the scene's copy of the picture and picks the result panel.
class ColorInGameManager : public Behaviour, public ColorPickupReceiver {
public:
    // Scene references.
    Ref<PauseAndTimeManager> pauseAndTimeManager;
    Ref<GameColorIndics> gameColorIndics;
    Ref<GameObject> dummyColorIndics;
    Ref<GameObject> pnlColorIndics;
    std::vector<Ref<UIStageIndic>> bonusIndsList1, bonusIndsList2, bonusIndsList3;
    std::vector<Ref<GameObject>> bonusIndsPanelList;
    Ref<CameraMover> camMover;
    Ref<ScoreManager> scoreManager;
    Ref<TimeCounter> timeCounter;
    Ref<GameSceneManager> gameSceneManager;
    Ref<ObjectivesPanel2> objPanel2, pauseObjPanel2, gameOverObjPanel2, stagePassedObjPanel;
    Ref<LevelsPassedIncompletePanel> allStagesPanel;
    Ref<LevelsPassedCompletePanel> allStagesAllColorsPanel;
    Ref<HeaderLevelPassed> headerLevelPassed;
    Ref<GameObject> panelExplanation;
    Template colorCollectablePref;  // the pickup placed by hand in the tutorial level
    /// The tutorial's pickup places for a picture and stage, or none.
    std::function<std::optional<std::vector<Vec2>>(int picture, int stage)> tutorialPickupPositions;
    float bonusCCGenDistInterval = 12;

    // Run-time state.
    std::vector<Ref<UIStageIndic>> colorIndics;
    std::shared_ptr<Colorizer> currentColorizer;
    int currentCStageIndex = 0;
    GameTargetType gameTargetType = GameTargetType::Distance;
    float targetVal = 0;
    float colorGenInterval = 0;
    float currentProgressInterval = 0;
    std::vector<ColorIndex> colorIndexesToGen;
    std::vector<ColorIndex> ciListForLevel;
    std::vector<ColorIndex> ciListInitialBackup;
    int currentCCTurn = 0;
    std::vector<ColorIndex> createdCICCs;
    bool allowMultipleCCs = false;
    bool colorizerWasFullyPassedBefore = false;
    bool nowIsHighestStageInCol = false;

    // What the panels did (for the level's callers and its tests).
    bool objectivesPanelOpen = false;
    bool finishingPanelShown = false;
    bool preGameFinishingPanelShown = false;
    bool panelDisabled = false;
    bool explanationPanelShown = false;
    std::vector<FinishingPanel> finishingPanels;

    void SetColorizer(std::shared_ptr<Colorizer> colorizer, int stageIndex);
    void SetIndics(const std::vector<ColorIndex>& ciList);
    void SetColorizerBonus(std::shared_ptr<Colorizer> colorizer);
    void SetIndicsBonus(const std::shared_ptr<Colorizer>& colorizer);
    void GenerateCCsForTutorial();

    bool IsDistToGenerateCC(float distPassed) const;
    bool IsTimeToGenerateCC(float timePassed) const;
    /// The colour of the next pickup, or the invalid entry when that colour is on the field.
    ColorIndex GetCurrentCCParams();
    void UpdateGenerationProgressIntervalDist(float latestY, float latestTimerTime);
    bool IsBusy(int index) const;

    // Pickups report here.
    void SetColorCollected(int index) override;
    Transform* GetIndicator(int index) override;
    void SetIndicFilled(int index) override;
    void SetCCDestroyed(int index) override;

    /// Progress towards the stage's target; reversed gives what is left.
    float GetProgression(bool& isCompleted, bool reversed) const;
    void SynchWithColorizer(bool targetReached);
    void SynchCIListWithColorizer(const std::vector<ColorIndex>& ciList);
    void SynchWithColorizerInitialCIList();

    void SetObjectivesPanel();
    void CloseObjectivesPanel();
    /// Fills the pause panel with the level, its objective, the progress so far and the colours.
    void SetPauseObjectivesPanel();
    void SetGameOverObjectivesPanel();
    void SetStagePassedObjectivesPanel();
    void SetAllStagesObjectivesPanel();
    void SetAllStagesAllColorsObjectivesPanel();
    void SetRightFinishingPanel(bool gameTargetReached);
    void SetPreGameFinishingPanel();
    /// The panels SetRightFinishingPanel opens, in order, for this picture and ending.
    std::vector<FinishingPanel> FinishingPanelsFor(bool gameTargetReached) const;
    void DisablePanel();
    void ShowExplanationPanel();
    void CloseExplanationPanel();

    const std::vector<ColorIndex>& GetProgressColorIndexes() const { return ciListForLevel; }
    std::vector<Ref<UIStageIndic>>* SelectIndicsList(int k);
    /// "3.2": the picture index, a point, and the stage counted from 1.
    static std::string GetLevelString(int colorizerIndex, int stageIndex);

protected:
    void Awake() override;

private:
    void CountColorIntervals();
    void WriteIntoColorizer(const std::vector<ColorIndex>& list);
    void ShowPanels(const std::vector<FinishingPanel>& panels);
    /// A result panel shown within a second of the scene's start skips its opening.
    void SkipOpeningIfJustLoaded(Behaviour* panel, PanelAnimation* anim);
    /// The stage's progress texts (time text for a time target, the plain number otherwise).
    void FillProgression(ObjectivesPanel2& panel, bool reversed);
};

}  // namespace tv
