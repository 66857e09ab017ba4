#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "playfield/catalogue/ObstacleTypes.h"

namespace tv {

class Collider2D;

/// The root of every obstacle set: what kind of set it is and how far it reaches
/// from its origin. A set destroys itself when it leaves the "visibilityZone" trigger.
class ObstacleSet : public Behaviour {
public:
    EObSetUseToPlayer useToPlayer = EObSetUseToPlayer::MoreGood;
    EObstacleType obstacleType = EObstacleType::Dif1Regular;
    int myDifficultyLevel = 1;  // authoring information only
    Ref<Collider2D> mySizeCollider;
    float prefabDistToLeft = 0, prefabDistToRight = 0, prefabDistToTop = 0, prefabDistToBottom = 0;

    /// Top and bottom of the size collider's bounds (world).
    float MaxY() const;
    float MinY() const;
    float MinToCenter() const;
    /// Recomputes the four distances from the size collider's current bounds.
    void FixBoundsValues();

protected:
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tv
