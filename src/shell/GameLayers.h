#pragma once

namespace tv {

class PhysicsWorld;

/// The game's physics layers: which number carries which name. Set once at start, as
/// a project's layer settings are; game objects find their layers by name
/// (SettingsOptimizer, PhysicsWorld::NameToLayer), never by number.
struct GameLayers {
    static void Register(PhysicsWorld& world);
};

}  // namespace tv
