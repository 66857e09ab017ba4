#include "scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace tv {

void RegisterScenes(SceneManager& scenes, const SceneOptions&) {
    // An empty scene: the program's idle state and the tests' blank slate.
    scenes.Register("Empty", [](Scene&) {});
}

std::string FirstSceneName() { return "Empty"; }

}  // namespace tv
