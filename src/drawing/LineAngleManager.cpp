/*
 * Passes drawing input back and forth between two line drawers. A finished main line gives its end
 * to the second drawer as the start point; a finished second line clears that point and returns
 * the input to the main one.
 */
#include "drawing/LineAngleManager.h"

#include "drawing/LineSpriteDrawer.h"
#include "engine/core/GameObject.h"

namespace tv {

void LineAngleManager::LineDrawn(LineSpriteDrawer* drawer) {
    if (!gameObject()->activeInHierarchy()) return;
    LineSpriteDrawer* m = drawerMain.get();
    LineSpriteDrawer* s = drawerSecond.get();
    if (!m || !s) return;
    if (drawer == m) {
        s->SetCustomPointOfStart(m->GetPointOfEnd());
        s->SetListenDrawInput(true, false);
        m->SetListenDrawInput(false, false);
    } else if (drawer == s) {
        s->ClearCustomPointOfStart();
        m->SetListenDrawInput(true, false);
        s->SetListenDrawInput(false, false);
    }
}

Vec2 LineAngleManager::GetCloseStartPoint(Vec2 point) const {
    LineSpriteDrawer* m = drawerMain.get();
    if (!m) return point;
    const Vec2 a = m->GetPointOfStart(), b = m->GetPointOfEnd();
    // For a main line from (0, 0) to (4, 0), the point (1, 0) lies 3 from the end and 1 from the
    // start, so the start is returned.
    return Vec2::Distance(point, b) <= Vec2::Distance(point, a) ? b : a;
}

Vec2 LineAngleManager::GetStartPoint(LineSpriteDrawer* drawer, Vec2 point) const {
    return drawer == drawerSecond.get() ? GetCloseStartPoint(point) : point;
}

}  // namespace tv
