#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "playfield/obstacles/InOutMethod.h"

namespace tv {

class PointsInOut;
class Star;

/// One point of a point group: it flies to its target and, on arrival, lets its
/// star be collected.
class PointSimple : public Behaviour {
public:
    Vec2 originalPos, gatherPoint, swappedPos, from, to;
    float dist = 0, distPassed = 0, timePassed = 0, timeToComplete = 1, lerpPerc = 0;
    LerpBase lerpBase = LerpBase::Time;
    bool moving = false;
    float speed = 6;
    Ref<PointsInOut> myPointsInOut;
    Ref<Star> star;

    void StartMove(InOutMethod inOutMethod, LerpBase lerpBase_, float baseVal);

protected:
    void Update() override;

private:
    void Arrived();
};

}  // namespace tv
