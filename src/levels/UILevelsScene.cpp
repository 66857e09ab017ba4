/*
 * Leaves the scene by asking the scene manager to load the home scene.
 */
#include "levels/UILevelsScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "session/SceneNames.h"

namespace tv {

void UILevelsScene::GoHome() {
    engine().scenes().LoadScene(std::string(SceneNames::Home));
}

}  // namespace tv
