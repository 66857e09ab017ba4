#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ColliderMaker;

/// On each wall of a box: tells the box's maker when the ball enters or leaves the wall
/// while the walls are still triggers.
class BoxEdgeTrigger : public Behaviour {
public:
    Ref<ColliderMaker> colliderMaker;

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tv
