/*
 * Notes the scene being left and the one wanted, then loads the loading scene if async is set and
 * the engine has it, or else the target directly.
 */
#include "session/SceneLoading.h"

#include "engine/core/Engine.h"
#include "session/SceneNames.h"

namespace tv {

std::string SceneLoading::lastSceneName;
std::string SceneLoading::targetSceneName;

void SceneLoading::Load(Engine& engine, const std::string& target, const std::string& leftScene, bool async) {
    lastSceneName = leftScene;
    targetSceneName = target;
    const std::string loading(SceneNames::Loading);
    if (async && engine.scenes().Has(loading))
        engine.scenes().LoadScene(loading);
    else
        engine.scenes().LoadScene(target);
}

}  // namespace tv
