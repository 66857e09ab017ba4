#include "session/SceneLoading.h"

#include "engine/core/Engine.h"

namespace tv {

std::string SceneLoading::lastSceneName;
std::string SceneLoading::targetSceneName;

void SceneLoading::LoadAsync(Engine& engine, const std::string& target, const std::string& leftScene) {
    // The loading scene and its script belong to the app shell; until the game
    // scene hands its changes to that script, the target is loaded straight away.
    LoadDirect(engine, target, leftScene);
}

void SceneLoading::LoadDirect(Engine& engine, const std::string& target, const std::string& leftScene) {
    lastSceneName = leftScene;
    targetSceneName = target;
    engine.scenes().LoadScene(target);
}

}  // namespace tv
