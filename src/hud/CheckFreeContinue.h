#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class GameSceneManager;
class Text;

/// Picks the continue buttons of the game-over panel each time it comes up: a level
/// is continued once, with a free continue when the player holds one, otherwise
/// after a rewarded video; never in the bonus level.
class CheckFreeContinue : public Behaviour {
public:
    Ref<GameObject> vidContinueButton;
    Ref<GameObject> freeContinueButton;
    Ref<Text> freeContText;
    Ref<GameSceneManager> gameSceneManager;

    void CheckContinueButtons();
    void UpdateInstContinueText();

protected:
    void OnEnable() override { CheckContinueButtons(); }
};

}  // namespace tv
