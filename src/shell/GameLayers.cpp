#include "shell/GameLayers.h"

#include "engine/physics/PhysicsWorld.h"
#include "playfield/obstacles/TriggerForPoints.h"

namespace tv {

void GameLayers::Register(PhysicsWorld& world) {
    // Lines let the ball through colliders on the first two; the rectangle drawer's
    // boxes use the last two.
    world.SetLayerName(8, "NotReflect");
    world.SetLayerName(9, "NotReflect2");
    world.SetLayerName(10, "DrawBoxSoft");
    world.SetLayerName(11, "DrawBoxHard");
    // The view-following zone and the point groups' triggers do not touch: a group
    // waits for the ball, not for the view.
    world.SetLayerName(12, "VisibilityZone");
    world.SetLayerName(13, TriggerForPoints::kLayerName);
    world.IgnoreLayerCollision(12, 13);
}

}  // namespace tv
