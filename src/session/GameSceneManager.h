#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "session/ModeGame.h"

namespace tv {

class CameraMover;
class ColorInGameManager;
class Colorizer;
class Dot;
class LineSpriteDrawer;
class LevelNotices;
class LevelTutorial;
class ObstacleGenerator;
class PauseAndTimeManager;
class PowerupsManager;
class ProtectionManager;
class ScoreManager;
class SpeedAmplifier;
class SpriteDrawersManager;
class TimeCounter;
class UIManager;
class Videos;

/// Drives the game scene: picks the start-up path from the play session, sets
/// up the level in a fixed order, takes the target reports, and at the ball's
/// death saves the session, marks progress and opens the finishing panel. The
/// panels' buttons call its handlers.
class GameSceneManager : public Behaviour {
public:
    static float sceneLoaedTime;
    /// Raised when a level's end moves the highest reached picture / stage on, with the
    /// increment's result (false when it was already the last): the level path animates
    /// the unlocking on its next visit.
    static Event<bool> OnColIncrement;
    static Event<bool> OnStageIncrement;

    // Scene references.
    Ref<ScoreManager> scoreManager;
    Ref<Dot> dot;
    Ref<SpeedAmplifier> speedAmplifier;
    Ref<CameraMover> camerMover;
    Ref<ObstacleGenerator> obstacleGenerator;
    Ref<PauseAndTimeManager> pauseTimeManager;
    Ref<SpriteDrawersManager> lineSpriteDrawersManager;
    Ref<LineSpriteDrawer> lineSpriteDrawer;
    Ref<UIManager> uiManager;
    Ref<ColorInGameManager> colorInGameManager;
    Ref<TimeCounter> timeCounter;
    Ref<ProtectionManager> protectionManager;
    Ref<PowerupsManager> powerupsManager;
    Ref<LevelTutorial> nTutorial;
    Ref<Videos> videos;
    Ref<LevelNotices> notificationPanel;
    Ref<GameObject> tutorialGameField;

    // Own state.
    std::shared_ptr<Colorizer> currentColorizer;
    std::shared_ptr<Colorizer> currentColorizerInst;
    ModeGame currentGameMode = ModeGame::tutorial;
    bool gameTargetReached = false;
    bool colorTargetReached = false;
    bool checkHighScore = false;
    bool dotDied = false;
    bool videoCalled = false;
    std::vector<ColorIndex> levelColorList;
    bool startupDone = false;

    bool GameTargetReached() const { return gameTargetReached; }

    void DotDied();
    void SetGameTargetReached();
    void SetColorTargetReached();
    void TurnOnLines();
    void TimeToBeginTutorial();
    void FinishedTheTutorial();
    void ObjectivePanelSetFinished();
    const std::shared_ptr<Colorizer>& GetColorizer() const { return currentColorizerInst; }
    static float SceneLoadedAgo(double now);

    void TryColIncrentBasic();
    void TryStageIncrementBasic();
    void TryVideo(std::function<void()> action);

    // Button handlers.
    void ContinueButton();
    void FreeContinueButton();
    void ActualContinue();
    void NextLevelButton();
    void NextLevelAllColors();
    void ReplayButton();
    void GoBonusLevel();
    void ActualGoBonusLevel();
    void ReturnFromBonus();
    void GoToGallerPicture();
    void GoHome();
    void GoToLevelSelection();

    /// The level's name as the record has it: "2.1" for picture 2's first stage.
    std::string LevelString() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void StartUp();
    void PathOrdinaryLevel();
    void PathTutorialLevel();
    void PathBonusLevel();
    void PathNoTargets();
    void PathBackFromAnotherScene();
    void InitColorizer();
    void SetColorInGameManagerRelated(const std::shared_ptr<Colorizer>& copy, int stage,
                                      const std::vector<ColorIndex>* list);
    void SetObjectivesRelated(int stage);
    void SetValsFromPrevSession();
    void SaveSessionValues();
    bool ShowFinishedIfComplete();
    void DestroyTutorialField();
    std::vector<ColorIndex> StageColorsWithoutFullyUsed() const;
    int Stage() const;
    int PictureIndex() const;
    void SendTutorialFailedEvents();
};

}  // namespace tv
