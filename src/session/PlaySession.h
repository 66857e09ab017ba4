#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "session/ModeGame.h"

namespace tv {

class Colorizer;
class GameSceneManager;

/// Carries one play session across scene loads: which picture and stage are
/// played, in which mode, and what the game scene saved when the ball died, so
/// that a continue or a return from the colouring scene resumes the level.
/// The first instance survives scene loads; a later one destroys itself.
class PlaySession : public Behaviour {
public:
    static Ref<PlaySession> Instance;

    ModeGame gameMode = ModeGame::undefined;
    bool enableTestGameMode = false;
    Ref<GameSceneManager> gameSceneManager;
    std::shared_ptr<Colorizer> currentColorizer;
    int currentColorizerStage = 0;
    int usedContinues = 0;
    int scoreFromStarsOnDeath = 0;
    int scoreFromDistOnDeath = 0;
    float dotYOnDeath = 0;
    float camStoppedAt = 0;
    int currentGenLevelIndex = 0;
    float progression = 0;
    bool targetReached = false;
    bool targetJustReached = false;
    bool nullifyTargetForSession = false;
    bool wentAwayFromSimpleLvl = false;
    bool wentAwayFromBonusLvl = false;
    bool stageChosenFromCompletionList = false;
    std::vector<ColorIndex> ciContinueList;
    bool hasCiContinueList = false;  // "none" is distinct from an empty list
    bool checkCompletionOnStart = false;

    bool CheckCompletionOnStart() const { return checkCompletionOnStart; }
    void SetCheckCompletionOnStart(bool value) { checkCompletionOnStart = value; }

    void StartGameScene(bool autoLevelAssign, const std::string& currentSceneName);
    void Continue();
    void ClearWentAwayFlags();
    void ClearSession();
    void StartNewSession();
    void EndSession();
    void SetGameSceneManager(GameSceneManager* manager);
    /// The ball died: hands over to the game scene's driver.
    void DotDied();
    void SetCurrentColorizer(std::shared_ptr<Colorizer> colorizer) { currentColorizer = std::move(colorizer); }
    void SetCurrentColorizerStage(int stage) { currentColorizerStage = stage; }
    const std::shared_ptr<Colorizer>& GetCurrentColorizer() const { return currentColorizer; }
    void SetGameMode(ModeGame mode) { gameMode = mode; }
    void SetContinueColorIndexes(std::vector<ColorIndex> list);
    void SetFinishedGameMode();
    void SetFinishedFromLevelFlag();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
