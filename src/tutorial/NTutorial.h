#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameSceneManager;

/// The in-game tutorial of the first picture.
class NTutorial : public Behaviour {
public:
    Ref<GameSceneManager> gameSceneManager;
    bool begun = false;
    int step = 0;

    void Begin();
    void IncrementTutorialMeth(int) { ++step; }
};

}  // namespace tv
