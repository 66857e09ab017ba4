/*
 * Turns a polyline into one triangle mesh: a point gives two vertices, one on either side, and a
 * segment gives two triangles, all sent in a single draw call.
 */
#include "engine/render/RibbonBuilder.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"

namespace tv {

void DrawRibbon(RenderContext& ctx, const std::vector<RibbonPoint>& pts, Texture* texture) {
    const size_t n = pts.size();
    if (n < 2) return;
    static thread_local std::vector<Vertex> verts;
    static thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    float along = 0;
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vec2::Distance(pts[i - 1].p, pts[i].p);
    // With every point in one place there is no length to divide by for u.
    if (total <= 0) return;
    for (size_t i = 0; i < n; ++i) {
        Vec2 dir;
        if (i == 0)
            dir = pts[1].p - pts[0].p;
        else if (i == n - 1)
            dir = pts[i].p - pts[i - 1].p;
        else
            dir = (pts[i].p - pts[i - 1].p).Normalized() + (pts[i + 1].p - pts[i].p).Normalized();
        if (i > 0) along += Vec2::Distance(pts[i - 1].p, pts[i].p);
        Vec2 d = dir.Normalized();
        // A direction that comes out as zero falls back to the x axis, so the point still gets its
        // width.
        if (d.SqrLength() == 0) d = {1, 0};
        Vec2 nrm{-d.y, d.x};
        Vec2 off = nrm * (pts[i].width * 0.5f);
        float u = along / total;
        verts.push_back({ctx.ToScreen(pts[i].p + off), pts[i].color, {u, 0}});
        verts.push_back({ctx.ToScreen(pts[i].p - off), pts[i].color, {u, 1}});
        if (i > 0) {
            // The previous point owns vertices b and b + 1, this one b + 2 and b + 3. For i = 2, b
            // is 2 and the indices are 2, 3, 4 and 3, 5, 4.
            int b = static_cast<int>(2 * (i - 1));
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    ctx.device().DrawTriangles(texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
}

}  // namespace tv
