#pragma once

namespace tv {

class Scene;

/// Builds "DotGameScene", the level: camera rig, ball, two drawers, protection
/// lines, ghost pool, HUD, pause and game-over panels, and the scene's driver.
/// Scene values come from assets/tuning/game_scene.json.
void BuildDotGameScene(Scene& scene);

/// With autoplay on, the scene also gets the bot that draws lines and replays.
void SetDotGameSceneAutoplay(bool on);
bool DotGameSceneAutoplay();

}  // namespace tv
