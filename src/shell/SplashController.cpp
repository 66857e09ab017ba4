/*
 * Schedules one delayed call from Start, which sets the frame rate before asking for the next
 * scene.
 */
#include "shell/SplashController.h"

#include <string>

#include "engine/core/Engine.h"
#include "session/SceneNames.h"

namespace tv {

void SplashController::Start() {
    Invoke("LoadHome", kDelay, [this] {
        engine().time().targetFrameRate = kFrameRate;
        engine().scenes().LoadScene(std::string(SceneNames::Home));
    });
}

}  // namespace tv
