/*
 * Moves a point in a straight line to the target its move method selects, then hands over to its
 * star. StartMove fixes the start, the end and the pace, Update turns elapsed time or covered
 * distance into a fraction of the way, and Arrived ends the move at 1. The target positions must
 * be filled in before StartMove, which copies one of them.
 */
#include "playfield/obstacles/PointSimple.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "playfield/obstacles/PointsInOut.h"
#include "playfield/stars/Star.h"

namespace tv {

void PointSimple::StartMove(InOutMethod inOutMethod, LerpBase lerpBase_, float baseVal) {
    lerpBase = lerpBase_;
    switch (inOutMethod) {
        case InOutMethod::GatherSpot:
            to = gatherPoint;
            break;
        case InOutMethod::Original:
            to = originalPos;
            break;
        case InOutMethod::SwapPoses:
        case InOutMethod::OtherShape:
            to = swappedPos;
            break;
        case InOutMethod::None:
            // Leaves the target of the previous move in place.
            break;
    }
    timeToComplete = baseVal;
    Random& r = engine().random();
    const float sign = r.Value() < 0.5f ? -1.0f : 1.0f;
    // The spread comes from the previous speed: with base 4 and speed 6 the result lies 0.6 to 1.2
    // above or below 4.
    speed = baseVal + sign * r.Range(0.1f, 0.2f) * speed;
    lerpPerc = timePassed = distPassed = 0;
    from = transform()->position().xy();
    dist = (to - from).Length();
    moving = true;
}

void PointSimple::Update() {
    if (!moving) return;
    const float dt = time().deltaTime;
    if (lerpBase == LerpBase::Time) {
        timePassed += dt;
        // A duration of zero counts as complete, which also avoids the division.
        lerpPerc = timeToComplete > 0 ? timePassed / timeToComplete : 1;
    } else {
        distPassed += speed * dt;
        lerpPerc = dist > 0 ? distPassed / dist : 1;
    }
    if (lerpPerc >= 1) lerpPerc = 1;
    transform()->SetPosition(Vec3(from + (to - from) * std::clamp(lerpPerc, 0.0f, 1.0f), 0));
    if (lerpPerc >= 1) Arrived();
}

void PointSimple::Arrived() {
    moving = false;
    if (Star* s = star.get()) {
        s->TurnOnInteraction();
        if (PointsInOut* g = myPointsInOut.get()) s->SetMinMaxAlfas(g->starMinAlfa, g->starMaxAlfa);
    }
    // Hides just the point's sprite; the star is a child of this object and has to stay.
    if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
}

}  // namespace tv
