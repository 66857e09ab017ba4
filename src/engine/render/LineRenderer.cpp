/*
 * Brings the stored points into world space on each call, then either measures them for the bounds
 * or hands them to DrawRibbon with width and colour blended from start to end.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RibbonBuilder.h"

namespace tv {

std::vector<Vec2> LineRenderer::WorldPoints() const {
    if (worldSpace_) return points_;
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (Vec2 p : points_) out.push_back(transform()->TransformPoint(p));
    return out;
}

Rect LineRenderer::bounds() const {
    std::vector<Vec2> pts = WorldPoints();
    if (pts.empty()) {
        Vec2 p = transform()->position().xy();
        return {p.x, p.y, 0, 0};
    }
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Half the wider end pads each side: widths 0.2 and 0.6 grow the box by 0.3 all round.
    float h = std::max(startWidth_, endWidth_) * 0.5f;
    return {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h};
}

void LineRenderer::Draw(RenderContext& ctx) {
    std::vector<Vec2> pts = WorldPoints();
    if (pts.size() < 2) return;
    std::vector<RibbonPoint> rp;
    rp.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // The fraction follows the point's index, not the distance along the line: the middle one
        // of three gets 0.5 wherever it lies.
        float f = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        rp.push_back({pts[i], mathf::LerpUnclamped(startWidth_, endWidth_, f), Color::Lerp(startColor_, endColor_, f)});
    }
    DrawRibbon(ctx, rp, texture_.get());
}

}  // namespace tv
