/*
 * Reads the stored unlock count at start and locks or unlocks the grid's buttons by their position
 * in levelButtons. After that it links the buttons and the stage panel: a button registers itself
 * and turns on the dark cover, and PlayGame takes the picture from the registered button.
 * SetCurrentLevelButton must therefore have run before PlayGame, which otherwise only logs a
 * warning.
 */
#include "levels/LevelSelectionManager.h"

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "levels/LevelSelectButton.h"
#include "session/ModeGame.h"
#include "session/PlaySession.h"
#include "session/SceneNames.h"

namespace tv {

int LevelSelectionManager::ReadLastUnlocked(SettingsStore& store, int sceneValue) {
    if (!store.HasKey(lastUnlockedLvlPPS)) {
        store.SetInt(lastUnlockedLvlPPS, 1);
        return sceneValue;
    }
    return store.GetInt(lastUnlockedLvlPPS);
}

void LevelSelectionManager::Start() {
    if (SettingsStore* store = engine().Get<SettingsStore>())
        lastUnlockedLevel = ReadLastUnlocked(*store, lastUnlockedLevel);
    InitScene();
}

void LevelSelectionManager::InitScene() {
    for (size_t a = 0; a < levelButtons.size(); ++a)
        if (LevelSelectButton* b = levelButtons[a].get()) {
            // With 2 pictures unlocked, positions 0 and 1 are open and position 2 is locked, since
            // 2 > 1.
            if (IsLocked(static_cast<int>(a), lastUnlockedLevel))
                b->SetLocked();
            else
                b->SetUnlocked();
        }
}

void LevelSelectionManager::OpenDarkPanel() {
    if (GameObject* d = darkPanel.get()) d->SetActive(true);
}

void LevelSelectionManager::CloseStagePanel() {
    if (GameObject* d = darkPanel.get()) d->SetActive(false);
    if (LevelSelectButton* b = currentButton.get()) b->CloseStagePanel();
}

void LevelSelectionManager::SetCurrentLevelButton(LevelSelectButton* button) {
    currentButton = button;
}

void LevelSelectionManager::PlayGame(int stageIndex) {
    LevelSelectButton* b = currentButton.get();
    PlaySession* ps = PlaySession::Instance.get();
    ColorizersProgression* p = ColorizersProgression::Instance.get();
    if (!b || !b->myColorizer || !ps) {
        Log::Warning("level grid: no picture or no play session to start a game with");
        return;
    }
    // The session takes the picture's template, as the path gives it; the level works on a copy.
    std::shared_ptr<Colorizer> picture;
    const int index = b->myColorizer->myIndex;
    // The progression's own object is preferred, found by the index of the button's picture. With
    // no progression, an index out of range or an empty slot, a copy of the button's picture is
    // made, because myColorizer is const.
    if (p && index >= 0 && index < p->ColorizerCount()) picture = p->colorizers[static_cast<size_t>(index)];
    if (!picture) picture = std::make_shared<Colorizer>(*b->myColorizer);
    // A new session clears the session's picture, so it starts before the picture is set.
    ps->StartNewSession();
    // In test mode the game mode already set on the session is kept.
    if (!ps->enableTestGameMode) ps->gameMode = ModeGame::undefined;
    ps->SetCurrentColorizer(picture);
    ps->SetCurrentColorizerStage(stageIndex);
    ps->StartGameScene(false, std::string(SceneNames::LevelSelection));
}

}  // namespace tv
