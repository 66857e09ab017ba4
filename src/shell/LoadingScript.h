#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace tv {

class AsyncOperation;
class Engine;

/// The loading scene's driver and the one way the game changes scenes with a memory of
/// where the player came from. Through the loading scene, the target is built in the
/// background while "Loading" stays on screen for at least one frame plus
/// `minimumSeconds` of game time, so a quick load never flashes by.
class LoadingScript : public Behaviour {
public:
    /// The scene the last change left (the scenes that offer "back" return there).
    static std::string& lastSceneName;
    /// The scene the loading scene loads; not cleared afterwards.
    static std::string& sceneNameToLoad;

    static void Load(Engine& engine, const std::string& sceneName, const std::string& lastSceneNameArg,
                     bool asyncLoad);

    float minimumSeconds = 0.3f;
    /// Where to go when the target cannot be loaded (it is not a scene of this build).
    std::string fallbackScene = "Home";
    std::shared_ptr<AsyncOperation> operation;

    /// 0 .. 0.9 while the target builds, then 1 once it is about to replace this scene.
    float progress() const;
    /// Game time at which the background load started (negative before).
    double loadStartedAt() const { return startedAt_; }

protected:
    void Start() override;

private:
    Routine LoadRoutine();
    double startedAt_ = -1;
    bool activating_ = false;
};

}  // namespace tv
