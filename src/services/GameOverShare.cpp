/*
 * Both share hooks only write a debug line and leave the screen as is.
 */
#include "services/GameOverShare.h"

#include "engine/core/Log.h"

namespace tv {

void GameOverShare::PrepareSceneForShare() {
    Log::Debug("prepare screen for share");
}
void GameOverShare::ReturnSceneToDefault() {
    Log::Debug("return screen to its default");
}

}  // namespace tv
