#pragma once

namespace tv {

class Scene;

/// Gives the objects of a level scene (the ball, the line drawers, the power-ups) their clips from the
/// sound manager's LevelSounds. Call at the end of a builder, before the scene wakes;
/// without a sound manager it does nothing and the level stays silent.
void AssignLevelSounds(Scene& scene);

}  // namespace tv
