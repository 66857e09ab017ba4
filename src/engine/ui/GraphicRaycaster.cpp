/*
 * Finds which graphics of one canvas lie under a screen point, testing the canvas's entries
 * against their clip, their rectangle and the graphic's own hit test.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace tv {

Canvas* GraphicRaycaster::canvas() const { return gameObject()->GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vec2 pos, std::vector<RaycastResult>& out) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    float screenH = 0;
    if (auto* s = engine().Get<Screen>()) screenH = static_cast<float>(s->height());
    const auto& entries = c->entries();
    // Last entry first, so that hits come out front to back.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Canvas::Entry& e = *it;
        if (!e.blocksRaycasts) continue;
        Graphic* g = e.graphic.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested()) continue;
        if (e.clipped) {
            // The clip rectangle counts y downwards: on a screen 1920 high, pos.y 1820 is tested
            // as 100.
            float dy = screenH - pos.y;
            if (pos.x < e.clip.x || pos.x >= e.clip.x + e.clip.width || dy < e.clip.y || dy >= e.clip.y + e.clip.height)
                continue;
        }
        if (!e.world.Invertible()) continue;  // scaled to nothing: on no pixel at all
        Vec2 local = e.world.Inverse().Apply(pos);
        const Rect& r = e.rect;
        // The far edges are excluded, so a point on the border between two touching elements hits
        // one of them, not both.
        if (!(local.x >= r.x && local.x < r.xMax() && local.y >= r.y && local.y < r.yMax())) continue;
        if (!g->IsRaycastLocationValid(local, r)) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.sortingOrder = c->sortingOrder;
        hit.depth = e.depth;
        hit.worldPosition = pos;
        out.push_back(hit);
    }
}

}  // namespace tv
