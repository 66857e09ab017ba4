/*
 * Cycles a pair of blocks between closing and opening as a small state machine. Update starts a
 * move when one is allowed and none is running, Move starts a tween for each block, and Arrived
 * switches phase once both have reported. Opening follows closing directly, while the next closing
 * waits for a delayed call.
 */
#include "playfield/obstacles/SmashBlcok.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tv {

void SmashBlcok::Start() {
    // Vector from the edge to the centre: an edge at x = -2 and a centre at 0 give +2, added to
    // close and subtracted to open.
    if (center && edgeOfLeft) difLeft = center->localPosition() - edgeOfLeft->localPosition();
    if (center && edgeOfRight) difRight = center->localPosition() - edgeOfRight->localPosition();
    Log::Debug("difLeft: (" + std::to_string(difLeft.x) + ", " + std::to_string(difLeft.y) + ", " +
               std::to_string(difLeft.z) + ")");
    inSmash = true;
    Invoke("allowMove", initialStartTimeout, [this] { moveAllowed = true; });
}

void SmashBlcok::Update() {
    if (!moveAllowed || performingMove) return;
    if (inSmash)
        Smash();
    else if (inOpen)
        Open();
}

void SmashBlcok::Move(float sign) {
    TweenManager* tw = engine().Get<TweenManager>();
    Transform* l = blockLeft.get();
    Transform* r = blockRight.get();
    if (!tw || !l || !r) return;
    performingMove = true;
    Ref<SmashBlcok> self = this;
    // Holds a Ref instead of this, so a tween that ends after the component is gone does nothing.
    auto arrived = [self] {
        if (SmashBlcok* s = self.get()) s->Arrived();
    };
    tw->LocalMove(l, l->localPosition() + difLeft * sign, kMoveTime).OnComplete(arrived);
    tw->LocalMove(r, r->localPosition() + difRight * sign, kMoveTime).OnComplete(arrived);
}

void SmashBlcok::Arrived() {
    performingMove = false;
    if (++moveCompletedCount < 2) return;
    moveCompletedCount = 0;
    moveAllowed = false;
    if (inSmash) {
        // Closed: open again from the next frame.
        inSmash = false;
        inOpen = true;
        moveAllowed = true;
    } else {
        inOpen = false;
        inSmash = true;
        // moveAllowed stays false until this call, which is what holds the blocks open.
        Invoke("allowMove", timeForCoolDown, [this] { moveAllowed = true; });
    }
}

}  // namespace tv
