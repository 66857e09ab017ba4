#pragma once
#include <string>

namespace tv {

class Engine;

/// How any scene change is asked for, so that the game remembers where the player
/// came from. The loading scene's script (the app shell) carries out the background
/// form; the level and other early code reach it through here without knowing it.
struct SceneLoading {
    /// The scene the last change left.
    static std::string lastSceneName;
    /// The scene the loading scene must load.
    static std::string targetSceneName;
    /// Records the scene left and the target, then either shows the loading scene,
    /// which loads the target in the background (async), or loads the target at once.
    /// Without a loading scene registered the target is loaded at once.
    static void Load(Engine& engine, const std::string& target, const std::string& leftScene, bool async);
    /// Through the loading scene.
    static void LoadAsync(Engine& engine, const std::string& target, const std::string& leftScene) {
        Load(engine, target, leftScene, true);
    }
    /// Straight to the target.
    static void LoadDirect(Engine& engine, const std::string& target, const std::string& leftScene) {
        Load(engine, target, leftScene, false);
    }
};

}  // namespace tv
