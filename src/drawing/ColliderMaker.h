#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class BoxCollider2D;
class Collider2D;
class Dot;
class SpriteLineDrawer;

/// The walls of a rectangle drawer's box. An accepted box first gets trigger walls
/// and an inner trigger area; the walls turn solid as soon as the ball is wholly
/// inside the inner area, or once it has touched a wall and left it, so the ball is
/// caught and bounces inside. A new box takes the walls away at once.
class ColliderMaker : public Behaviour {
public:
    Ref<SpriteLineDrawer> boxDrawer;
    Ref<BoxCollider2D> boxCollider;  // the inner area, on this object
    Ref<BoxCollider2D> topCollider, bottomCollider, leftCollider, rightCollider;
    Vec2 boxMin, boxMax, innerBoxMin, innerBoxMax;
    int dotInsideTriggerCount = 0;
    bool softCollidersOn = false;
    bool hardCollidersOn = false;
    Ref<Dot> dot;

    void AssignEdges(float minX, float maxX, float minY, float maxY);
    void MakeHard();
    void DisableColliders();
    void DotEnterdTrigger();
    void DotExitedTrigger();
    /// Whether a ball at `centre` of radius `radius` lies strictly inside the inner box.
    bool DotFits(Vec2 centre, float radius) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void MakeTriggerWalls();
    void MakeInnerArea();
    float WallThickness() const;
    Connection drawnConn_, startedConn_;
};

}  // namespace tv
