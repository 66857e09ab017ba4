#pragma once

namespace tv {

class PhysicsWorld;

/// The numbers of the two layers whose colliders lines do not reflect the ball off
/// ("NotReflect", "NotReflect2"), looked up by name once at start so that level
/// objects (a pixel square knocked loose, a drawer's trigger area) need no lookup of
/// their own. -1 until looked up, or when the physics has no layer of that name.
struct SettingsOptimizer {
    static int layerNotReflect;
    static int layerNotReflect2;

    /// Stores the two layer numbers of this physics world.
    static void LookUpLayers(const PhysicsWorld& world);
    /// Forgets them (program start, tests).
    static void Reset();
};

}  // namespace tv
