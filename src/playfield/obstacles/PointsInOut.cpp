/*
 * Drives a group of points as one: it records where they stand, works out where each is to go,
 * gives them stars and starts them. MovePoints creates the stars, then StartMoveMethod refreshes
 * the targets its method needs and hands the points a common pace. From there each point moves by
 * itself and reads the star alpha range back from the group on arrival. Start fills in the
 * original and gather positions, which the swap and gather methods depend on.
 */
#include "playfield/obstacles/PointsInOut.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playfield/obstacles/PointSimple.h"
#include "playfield/stars/Star.h"

namespace tv {

void PointsInOut::Start() {
    SetOriginalPositions();
    SetOtherShapePositions();
}

void PointsInOut::SetOriginalPositions() {
    // Without a gather marker the points gather at the group's own position.
    const Vec2 g = gatherPoint ? gatherPoint->position().xy() : transform()->position().xy();
    for (const Ref<PointSimple>& r : pointSimples)
        if (PointSimple* p = r.get()) {
            p->originalPos = p->transform()->position().xy();
            p->gatherPoint = g;
            p->myPointsInOut = this;
        }
}

void PointsInOut::SetOtherShapePositions() {
    // Points and markers are paired by index; a point without a live marker keeps its earlier
    // swappedPos.
    for (size_t i = 0; i < pointSimples.size() && i < otherShapePoints1.size(); ++i)
        if (PointSimple* p = pointSimples[i].get())
            if (Transform* t = otherShapePoints1[i].get()) p->swappedPos = t->position().xy();
}

void PointsInOut::SetSwappedPositions() {
    std::vector<Vec2> pos;
    for (const Ref<PointSimple>& r : pointSimples)
        if (PointSimple* p = r.get()) pos.push_back(p->originalPos);
    Random& rnd = engine().random();
    // Shuffles in place by swapping each slot with itself or a later one. Range must leave out its
    // upper bound here, as pos.size() is one past the last index.
    for (size_t i = 0; i < pos.size(); ++i)
        std::swap(pos[i],
                  pos[static_cast<size_t>(rnd.Range(static_cast<int>(i), static_cast<int>(pos.size())))]);
    size_t k = 0;
    for (const Ref<PointSimple>& r : pointSimples)
        if (PointSimple* p = r.get()) p->swappedPos = pos[k++];
}

void PointsInOut::CreateStars() {
    if (!starPref) return;
    Scene* scene = gameObject()->scene();
    for (const Ref<PointSimple>& r : pointSimples) {
        PointSimple* p = r.get();
        if (!p) continue;
        GameObject* go = scene->Instantiate(starPref, p->transform());
        if (!go) continue;
        go->transform()->SetPosition(p->transform()->position());
        Star* s = go->GetComponent<Star>();
        if (!s) continue;
        // Stays off until the point's Arrived turns it on again.
        s->TurnOffInteraction();
        p->star = s;
    }
}

void PointsInOut::MovePoints() {
    Log::Debug("move points method called");
    // Comes before the move so that each point has its star by the time it arrives.
    CreateStars();
    StartMoveMethod(InOutMethod::OtherShape);
}

void PointsInOut::StartMoveMethod(InOutMethod methodInd) {
    if (methodInd == InOutMethod::SwapPoses)
        SetSwappedPositions();
    else if (methodInd == InOutMethod::OtherShape)
        SetOtherShapePositions();
    Log::Debug("current meth: " + std::string(InOutMethodName(methodInd)));
    // One number with two meanings: units per second for Speed, seconds for Time.
    const float baseVal = lerpBase == LerpBase::Speed ? speed : moveTime;
    for (const Ref<PointSimple>& r : pointSimples)
        if (PointSimple* p = r.get()) p->StartMove(methodInd, lerpBase, baseVal);
    methodsRestricted = true;
    prevMethod = methodInd;
}

void PointsInOut::CreateBasePoints() {
    for (const Ref<PointSimple>& r : pointSimples)
        if (PointSimple* p = r.get()) Destroy(p->gameObject());
    pointSimples.clear();
    if (!pointSimplePref) return;
    Transform* parent = baseContainer ? baseContainer.get() : transform();
    for (int i = 0; i < normalPointsCount; ++i) {
        GameObject* go = gameObject()->scene()->Instantiate(pointSimplePref, parent);
        go->transform()->SetLocalPosition({0, 0, 0});
        if (PointSimple* p = go->GetComponent<PointSimple>()) {
            p->myPointsInOut = this;
            pointSimples.push_back(p);
        }
    }
}

}  // namespace tv
