#include "tutorial/NTutorial.h"

#include "session/GameSceneManager.h"

namespace tv {

void NTutorial::Begin() {
    begun = true;
    if (GameSceneManager* m = gameSceneManager.get()) m->FinishedTheTutorial();
}

}  // namespace tv
