/*
 * Caches two physics layer numbers in static members, so LookUpLayers has to run before level
 * objects read them.
 */
#include "session/SettingsOptimizer.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace tv {

int SettingsOptimizer::layerNotReflect = -1;
int SettingsOptimizer::layerNotReflect2 = -1;

void SettingsOptimizer::LookUpLayers(const PhysicsWorld& world) {
    layerNotReflect = world.NameToLayer("NotReflect");
    layerNotReflect2 = world.NameToLayer("NotReflect2");
    // A single unknown name is enough for the warning; the other layer's number stays stored and
    // usable.
    if (layerNotReflect < 0 || layerNotReflect2 < 0)
        Log::Warning("the physics layers NotReflect and NotReflect2 are not named");
}

void SettingsOptimizer::Reset() {
    layerNotReflect = -1;
    layerNotReflect2 = -1;
}

}  // namespace tv
