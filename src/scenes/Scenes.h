#pragma once
#include <string>

namespace tv {

class SceneManager;

struct SceneOptions {
    bool autoplay = false;  ///< the bot plays levels unattended
};

/// Registers every scene builder of the game by name.
void RegisterScenes(SceneManager& scenes, const SceneOptions& options);
/// The scene the program opens when none is named on the command line.
std::string FirstSceneName();

}  // namespace tv
