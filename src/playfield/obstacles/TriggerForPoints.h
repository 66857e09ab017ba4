#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class PointsInOut;

/// Sends its point group on its way whenever any collider enters the trigger.
class TriggerForPoints : public Behaviour {
public:
    /// The physics layer of the trigger; the level keeps the visibility zone off it.
    static constexpr const char* kLayerName = "PointsTrigger";

    Ref<PointsInOut> pointsInOut;

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tv
