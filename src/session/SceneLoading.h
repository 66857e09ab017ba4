#pragma once
#include <string>

namespace tv {

class Engine;

/// Scene changes of the game scene. Both remember the scene that is left.
struct SceneLoading {
    static std::string lastSceneName;
    static std::string targetSceneName;
    /// Through the loading scene (asynchronous in the shell).
    static void LoadAsync(Engine& engine, const std::string& target, const std::string& leftScene);
    /// Straight to the target.
    static void LoadDirect(Engine& engine, const std::string& target, const std::string& leftScene);
};

}  // namespace tv
