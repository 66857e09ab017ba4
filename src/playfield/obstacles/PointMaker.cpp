/*
 * Keeps a list of hand-placed point objects, adding and removing at its end.
 */
#include "playfield/obstacles/PointMaker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tv {

void PointMaker::AddPoint(Vec2 worldPos) {
    if (!pointPrefab) return;
    GameObject* go = gameObject()->scene()->Instantiate(pointPrefab, transform());
    if (!go) return;
    // Set in world space after parenting, so the maker's own position does not shift the point.
    go->transform()->SetPosition(Vec3(worldPos, 0));
    go->transform()->SetRotation(0);
    pointObjects.push_back(go);
}

void PointMaker::RemoveLast() {
    if (!pointObjects.empty()) {
        if (GameObject* last = pointObjects.back().get()) Destroy(last);  // gone at the end of the frame
        pointObjects.pop_back();
    }
    // Points destroyed by other means leave dead references behind, which are dropped here.
    std::erase_if(pointObjects, [](const Ref<GameObject>& r) { return !r.Alive(); });
}

}  // namespace tv
