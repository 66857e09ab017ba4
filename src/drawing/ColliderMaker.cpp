/*
 * Builds the walls round an accepted box and later makes them solid. The drawer's event brings the
 * edges to AssignEdges, which starts the soft phase with trigger walls and an inner area. That
 * phase ends in MakeHard, called either from this object's own trigger or when the count of wall
 * contacts falls to zero. The start of a new box ends either phase through DisableColliders, and
 * the soft and hard flags are never left on together.
 */
#include "drawing/ColliderMaker.h"

#include <cmath>

#include "drawing/SpriteLineDrawer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "session/Dot.h"

namespace tv {

void ColliderMaker::OnEnable() {
    if (SpriteLineDrawer* d = boxDrawer.get()) {
        drawnConn_ = d->OnBoxDrawnCoords.Subscribe(
            this, [this](float a, float b, float c, float e) { AssignEdges(a, b, c, e); });
        startedConn_ = d->OnNewBoxStarted.Subscribe(this, [this] { DisableColliders(); });
    }
}

// Dropping both subscriptions here keeps a later OnEnable from handling each drawer event twice.
void ColliderMaker::OnDisable() {
    drawnConn_.Disconnect();
    startedConn_.Disconnect();
}

float ColliderMaker::WallThickness() const {
    const SpriteLineDrawer* d = boxDrawer.get();
    return d && d->visibleDashSize.y > 0 ? d->visibleDashSize.y : 0.1f;
}

void ColliderMaker::AssignEdges(float minX, float maxX, float minY, float maxY) {
    boxMin = {minX, minY};
    boxMax = {maxX, maxY};
    // Must come before MakeInnerArea, which takes the inner box's centre from this position.
    transform()->SetPosition({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0});
    MakeTriggerWalls();
    MakeInnerArea();
    softCollidersOn = true;
    hardCollidersOn = false;
}

void ColliderMaker::MakeTriggerWalls() {
    // Contacts counted for an earlier box must not carry over, or the exit that should harden this
    // one would not bring the count to zero.
    dotInsideTriggerCount = 0;
    const float v = WallThickness();
    const float w = std::fabs(boxMax.x - boxMin.x), h = std::fabs(boxMax.y - boxMin.y);
    const float midX = (boxMin.x + boxMax.x) * 0.5f, midY = (boxMin.y + boxMax.y) * 0.5f;
    auto wall = [](BoxCollider2D* c, Vec2 at, Vec2 size) {
        if (!c) return;
        c->SetIsTrigger(true);
        c->SetSize(size);
        c->transform()->SetPosition({at.x, at.y, 0});
        c->gameObject()->SetActive(true);
    };
    wall(topCollider.get(), {midX, boxMax.y}, {w, v});
    wall(bottomCollider.get(), {midX, boxMin.y}, {w, v});
    wall(leftCollider.get(), {boxMin.x, midY}, {v, h});
    wall(rightCollider.get(), {boxMax.x, midY}, {v, h});
}

void ColliderMaker::MakeInnerArea() {
    BoxCollider2D* c = boxCollider.get();
    const float v = WallThickness();
    // A wall's thickness is taken off at each side: a 4 by 2 box with walls of 0.1 has an inner
    // area of 3.8 by 1.8. The walls are centred on the edges, so half a thickness stays free
    // between them and this area.
    const Vec2 size{std::fabs(boxMax.x - boxMin.x) - 2 * v, std::fabs(boxMax.y - boxMin.y) - 2 * v};
    const Vec2 centre = transform()->position().xy();
    innerBoxMin = centre - size * 0.5f;
    innerBoxMax = centre + size * 0.5f;
    if (!c) return;
    c->SetOffset({0, 0});
    // Only the collider's size is kept positive. For a box narrower than two walls the inner
    // bounds cross over, DotFits fails for any ball, and just the wall count can harden it.
    c->SetSize({std::max(size.x, 0.01f), std::max(size.y, 0.01f)});
    c->SetIsTrigger(true);
    c->SetEnabled(true);
}

bool ColliderMaker::DotFits(Vec2 p, float r) const {
    return p.x - r > innerBoxMin.x && p.x + r < innerBoxMax.x && p.y - r > innerBoxMin.y &&
           p.y + r < innerBoxMax.y;
}

void ColliderMaker::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Dot") || !softCollidersOn) return;
    // The assigned ball is preferred to the shared instance. If neither it nor a circle collider
    // gives a radius, r stays 0 and only the centre is tested.
    Dot* d = dot.get() ? dot.get() : Dot::Instance.get();
    GameObject* ball = other->gameObject();
    const Vec2 p = ball->transform()->position().xy();
    float r = 0;
    if (d && d->myCollider)
        r = d->myCollider->radius() * ball->transform()->lossyScale().x;
    else if (auto* circle = dynamic_cast<CircleCollider2D*>(other))
        r = circle->radius() * ball->transform()->lossyScale().x;
    // A ball still crossing the edge does not fit yet; in that case the walls stay soft and
    // DotExitedTrigger decides.
    if (DotFits(p, r)) MakeHard();
}

void ColliderMaker::DotEnterdTrigger() {
    if (!softCollidersOn) return;
    ++dotInsideTriggerCount;
}

void ColliderMaker::DotExitedTrigger() {
    if (!softCollidersOn) return;
    --dotInsideTriggerCount;
    // In a corner the ball can touch two walls: leaving the first brings the count from 2 to 1 and
    // the walls stay soft until it leaves the second.
    if (dotInsideTriggerCount <= 0) MakeHard();
}

void ColliderMaker::MakeHard() {
    if (BoxCollider2D* c = boxCollider.get()) c->SetEnabled(false);
    for (BoxCollider2D* c :
         {topCollider.get(), bottomCollider.get(), leftCollider.get(), rightCollider.get()}) {
        if (!c) continue;
        c->gameObject()->SetActive(true);
        c->SetIsTrigger(false);
    }
    // From here on the enter and exit handlers ignore the ball, so the walls are not hardened a
    // second time.
    softCollidersOn = false;
    hardCollidersOn = true;
    if (SpriteLineDrawer* d = boxDrawer.get()) d->ChangeLinesToContinuous();
}

void ColliderMaker::DisableColliders() {
    if (BoxCollider2D* c = boxCollider.get()) c->SetEnabled(false);
    for (BoxCollider2D* c :
         {topCollider.get(), bottomCollider.get(), leftCollider.get(), rightCollider.get()})
        if (c) c->gameObject()->SetActive(false);
    softCollidersOn = false;
    hardCollidersOn = false;
    dotInsideTriggerCount = 0;
}

}  // namespace tv
