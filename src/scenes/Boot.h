#pragma once
#include "scenes/Scenes.h"

namespace tv {

class Engine;

/// Puts every static of the game back to its value at program start: the global
/// settings, every singleton's Instance, the flags that carry news from one scene to
/// the next, the picture state folder. The start does it first; tests do it around
/// every case, so no case sees what another left behind.
void ResetGameStatics();

/// The game's start, the same for the program, the tests and the benchmarks, before any
/// scene wakes: statics reset, physics layers named, the settings' defaults written
/// where missing and the settings loaded, the layer numbers looked up, the scenes
/// registered, the sound manager made.
void BootGame(Engine& engine, const SceneOptions& options);

}  // namespace tv
