#pragma once

namespace tv {

class Scene;

/// Builds "LevelSelection", the level path (assets/ui/level_selection.json). The path's
/// buttons and picture displays are made in build steps, one picture per step, so a
/// background load spreads them over frames.
void BuildLevelSelectionScene(Scene& scene);

}  // namespace tv
