#pragma once

namespace tv {

class Engine;

/// Makes the objects that outlive every scene, once, among the persistent objects: the
/// play session, the picture progression (with the built pictures) and the
/// power resources. Each is left alone when it exists already. The game's start calls
/// it before the first scene, so no scene builder has to.
void MakeSurvivors(Engine& engine);
/// Destroys the objects MakeSurvivors made, at once: for a test that brings its own.
void DropSurvivors(Engine& engine);

}  // namespace tv
