#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;
class LevelSelectButton;

/// The older level grid: a button per picture, unlocked up to the persisted number of
/// unlocked pictures; a button opens its stage panel over a dark cover, and a stage starts
/// the game with that picture and stage.
class LevelSelectionManager : public Behaviour {
public:
    /// The number of unlocked pictures, counted from 1 (written as 1 when missing; nothing
    /// in the game raises it).
    static constexpr const char* lastUnlockedLvlPPS = "lastUnlcokedLevel";

    int lastUnlockedLevel = 1;
    std::vector<Ref<LevelSelectButton>> levelButtons;
    Ref<LevelSelectButton> currentButton;
    Ref<GameObject> darkPanel;

    void OpenDarkPanel();
    void CloseStagePanel();
    void SetCurrentLevelButton(LevelSelectButton* button);
    /// The current button's picture at this stage, in a new play session, through the
    /// loading scene, with "LevelSelection" as the scene left.
    void PlayGame(int stageIndex);

    /// The key when it is there; otherwise it is written as 1 and `lastUnlockedLevel` stays.
    static int ReadLastUnlocked(class SettingsStore& store, int sceneValue);
    /// Position `a` (from 0) is locked when it is past the unlocked count.
    static bool IsLocked(int a, int unlocked) { return a > unlocked - 1; }

protected:
    void Start() override;

private:
    void InitScene();
};

}  // namespace tv
