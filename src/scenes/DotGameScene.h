#pragma once
#include <string>

namespace tv {

class Scene;

/// Builds "DotGameScene", the level: camera rig, ball, two drawers, protection
/// lines, ghost pool, HUD, pause and game-over panels, and the scene's driver.
/// Scene values come from assets/tuning/game_scene.json.
void BuildDotGameScene(Scene& scene);

/// With autoplay on, the scene also gets the bot that draws lines and replays; `until`
/// ("2.1", may be empty) is the stage on whose passed result panel the bot stops.
void SetDotGameSceneAutoplay(bool on, std::string until = {});
bool DotGameSceneAutoplay();

}  // namespace tv
