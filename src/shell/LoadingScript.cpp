/*
 * Runs the loading scene: Start launches LoadRoutine, which builds the target in the background,
 * holds it back until the minimum time has passed, then lets it take over. The target comes from
 * the strings shared with SceneLoading, and progress() reports the state to whoever draws it.
 */
#include "shell/LoadingScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "session/SceneLoading.h"

namespace tv {

// References, not copies: a change made through SceneLoading is seen here, and the other way
// round.
std::string& LoadingScript::lastSceneName = SceneLoading::lastSceneName;
std::string& LoadingScript::sceneNameToLoad = SceneLoading::targetSceneName;

void LoadingScript::Load(Engine& engine, const std::string& sceneName, const std::string& lastSceneNameArg,
                         bool asyncLoad) {
    SceneLoading::Load(engine, sceneName, lastSceneNameArg, asyncLoad);
}

float LoadingScript::progress() const {
    if (activating_) return 1;
    return operation ? operation->progress() : 0;
}

void LoadingScript::Start() {
    if (!sceneNameToLoad.empty()) StartRoutine(LoadRoutine());
}

Routine LoadingScript::LoadRoutine() {
    co_await NextFrame{};
    startedAt_ = time().time;
    operation = engine().scenes().LoadSceneAsync(sceneNameToLoad);
    operation->allowSceneActivation = false;
    if (operation->failed()) {
        // Not a scene of this build: nothing to wait for. Go somewhere the player can act.
        const std::string to = engine().scenes().Has(lastSceneName) ? lastSceneName : fallbackScene;
        Log::Error("loading: no scene '" + sceneNameToLoad + "', going to '" + to + "'");
        engine().scenes().LoadScene(to);
        co_return;
    }
    while (operation->progress() < 0.9f && !operation->failed()) co_await NextFrame{};
    if (operation->failed()) co_return;  // another change took over
    const double waited = time().time - startedAt_;
    // A load done after 0.1 s with a minimum of 0.3 waits the remaining 0.2; a slower one goes on
    // at once.
    if (waited < minimumSeconds) co_await WaitForSeconds(static_cast<float>(minimumSeconds - waited));
    // Set before the release, so progress() reads 1 from here on.
    activating_ = true;
    operation->allowSceneActivation = true;
}

}  // namespace tv
