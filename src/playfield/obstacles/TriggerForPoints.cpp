/*
 * Passes a trigger entry on to the linked point group, if there is one.
 */
#include "playfield/obstacles/TriggerForPoints.h"

#include "playfield/obstacles/PointsInOut.h"

namespace tv {

void TriggerForPoints::OnTriggerEnter2D(Collider2D*) {
    if (PointsInOut* p = pointsInOut.get()) p->MovePoints();
}

}  // namespace tv
