#pragma once
#include "engine/core/Ref.h"
#include "session/LevelTutorial.h"

namespace tv {

class GameSceneManager;

/// The in-game tutorial of the first picture.
class NTutorial : public LevelTutorial {
public:
    Ref<GameSceneManager> gameSceneManager;
    bool begun = false;
    int step = 0;

    void Begin() override;
    void IncrementTutorialMeth(int) override { ++step; }
};

}  // namespace tv
