#pragma once
#include <string>

namespace tv {

class Engine;

/// Scene changes of the game scene. Still lacks the trip through the shell's
/// "Loading" scene (background load, shown for at least 0.3 s): LoadAsync loads
/// the target directly for now. Both remember the scene that is left.
struct SceneLoading {
    static std::string lastSceneName;
    static std::string targetSceneName;
    /// Through the loading scene (asynchronous in the shell).
    static void LoadAsync(Engine& engine, const std::string& target, const std::string& leftScene);
    /// Straight to the target.
    static void LoadDirect(Engine& engine, const std::string& target, const std::string& leftScene);
};

}  // namespace tv
