#pragma once

namespace tv {

class Scene;

/// "LevelGrid": the older level grid (picture buttons, a stage panel each, a stage starts
/// the game).
void BuildLevelGridScene(Scene& scene);
/// "LevelList": the older level panel (picture buttons, a picture's detail view with its
/// stages and their colours).
void BuildLevelListScene(Scene& scene);

}  // namespace tv
