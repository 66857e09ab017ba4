#include "session/SceneLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "session/SceneNames.h"

namespace tv {

std::string SceneLoading::lastSceneName;
std::string SceneLoading::targetSceneName;

void SceneLoading::LoadAsync(Engine& engine, const std::string& target, const std::string& leftScene) {
    lastSceneName = leftScene;
    targetSceneName = target;
    const std::string loading(SceneNames::Loading);
    if (engine.scenes().Has(loading) && engine.scenes().Has(target)) {
        engine.scenes().LoadScene(loading);
        return;
    }
    engine.scenes().LoadScene(target);
}

void SceneLoading::LoadDirect(Engine& engine, const std::string& target, const std::string& leftScene) {
    lastSceneName = leftScene;
    targetSceneName = target;
    engine.scenes().LoadScene(target);
}

}  // namespace tv
