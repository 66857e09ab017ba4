/*
 * Keeps one session object alive between scenes and changes its saved state as levels start, end
 * and continue. Continue keeps the saved scores and colours and counts the use, EndSession zeroes
 * the two scores, and StartNewSession clears far more through ClearSession.
 */
#include "session/PlaySession.h"

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "session/GameSceneManager.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"

namespace tv {

Ref<PlaySession> PlaySession::Instance;

void PlaySession::Awake() {
    // Marked to survive either way: the duplicate goes at the end of this frame.
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (!Instance.Alive() || Instance.get() == this) {
        Instance = this;
    } else {
        Destroy(gameObject());
    }
}

void PlaySession::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the surviving session.
    if (Instance.get() == this) Instance.Reset();
}

void PlaySession::StartGameScene(bool autoLevelAssign, const std::string& currentSceneName) {
    if (autoLevelAssign) {
        // Without a progression object the picture and stage already set stay in use, and the
        // scene loads all the same.
        if (ColorizersProgression* p = ColorizersProgression::Instance.get()) {
            currentColorizer = p->GetCurrentColorizer();
            currentColorizerStage = p->lastActiveCStage;
        }
    }
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::DotGameScene), currentSceneName);
}

void PlaySession::Continue() {
    usedContinues += 1;
    ClearWentAwayFlags();
}

void PlaySession::ClearWentAwayFlags() {
    wentAwayFromBonusLvl = false;
    wentAwayFromSimpleLvl = false;
}

// The game mode, the stage number, dotYOnDeath and camStoppedAt are among the fields that keep
// their values here.
void PlaySession::ClearSession() {
    ciContinueList.clear();
    hasCiContinueList = false;
    currentColorizer.reset();
    scoreFromDistOnDeath = 0;
    scoreFromStarsOnDeath = 0;
    usedContinues = 0;
    currentGenLevelIndex = 0;
    progression = 0;
    targetReached = false;
    targetJustReached = false;
    nullifyTargetForSession = false;
    ClearWentAwayFlags();
}

void PlaySession::StartNewSession() {
    Log::Info("NEW SESSION STARTED");
    ClearSession();
}

void PlaySession::EndSession() {
    scoreFromDistOnDeath = 0;
    scoreFromStarsOnDeath = 0;
}

void PlaySession::SetGameSceneManager(GameSceneManager* manager) { gameSceneManager = manager; }

void PlaySession::DotDied() {
    if (GameSceneManager* m = gameSceneManager.get()) m->DotDied();
}

void PlaySession::SetContinueColorIndexes(std::vector<ColorIndex> list) {
    ciContinueList = std::move(list);
    hasCiContinueList = true;
}

// Calling it twice is harmless, because a finished mode matches neither branch; undefined and
// noTargets also stay as they are.
void PlaySession::SetFinishedGameMode() {
    if (gameMode == ModeGame::tutorial || gameMode == ModeGame::game)
        gameMode = ModeGame::finishedLevel;
    else if (gameMode == ModeGame::bonusLevel)
        gameMode = ModeGame::finishedBonusLevel;
    Log::Info("GAME MODE: " + std::string(ToString(gameMode)));
}

// Reads the mode while it is still unfinished, so it has to run before SetFinishedGameMode;
// afterwards neither flag would be set.
void PlaySession::SetFinishedFromLevelFlag() {
    if (gameMode == ModeGame::tutorial || gameMode == ModeGame::game)
        wentAwayFromSimpleLvl = true;
    else if (gameMode == ModeGame::bonusLevel)
        wentAwayFromBonusLvl = true;
}

}  // namespace tv
