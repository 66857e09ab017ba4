#pragma once
#include <string>

namespace tv {

class Engine;
class SceneManager;

struct SceneOptions {
    bool autoplay = false;  ///< the bot plays levels unattended
    /// With autoplay: the stage ("2.1") whose passed result panel the bot stops on.
    std::string autoplayUntil;
};

/// Registers every scene builder of the game by name.
void RegisterScenes(SceneManager& scenes, const SceneOptions& options);
/// The scene a returning player's launch opens with (the splash).
std::string FirstSceneName();
/// The scene the program opens when none is named on the command line: the intro pages
/// on a first launch (until the player has left them, "IntroPassed"), the splash after.
/// Needs the settings store, so it is asked after the boot.
std::string OpeningSceneName(Engine& engine);

}  // namespace tv
