/*
 * Copies the clips held by the engine's LevelSounds onto the balls, line drawers and power-up
 * managers found in a scene; an object created after the call gets nothing from it.
 */
#include "scenes/LevelSoundsSetup.h"

#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "hud/PowerupsManager.h"
#include "session/Dot.h"
#include "session/LevelSounds.h"

namespace tv {

void AssignLevelSounds(Scene& scene) {
    const LevelSounds* s = scene.engine().Get<LevelSounds>();
    // Without a LevelSounds, objects keep the clips they already have.
    if (!s) return;
    for (Dot* d : scene.FindObjectsOfType<Dot>(true)) {
        d->reflectNormalSounds = s->reflectNormalSounds;
        d->reflectSlowSounds = s->reflectSlowSounds;
        d->healthAddSound = s->healthAddSound;
    }
    for (LineSpriteDrawer* d : scene.FindObjectsOfType<LineSpriteDrawer>(true)) d->drawnSound = s->drawnSound;
    for (PowerupsManager* p : scene.FindObjectsOfType<PowerupsManager>(true))
        p->timeSlowdownSound = s->timeSlowdownSound;
}

}  // namespace tv
