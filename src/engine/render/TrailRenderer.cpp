#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RibbonBuilder.h"

namespace tv {

void TrailRenderer::OnEnable() {
    // Switched back on after a jump: do not draw a ribbon across the jump.
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::Advance(Engine& engine) {
    now_ = engine.time().time;
    while (!points_.empty() && now_ - points_.front().t > time_) points_.pop_front();
    if (!emitting_) return;
    Vec2 here = transform()->position().xy();
    // The head point rides on the object; it is fixed in place once far enough from
    // the one before it.
    if (points_.size() >= 2 && Vec2::Distance(points_[points_.size() - 2].p, points_.back().p) < minVertexDistance_) {
        points_.back() = {here, now_};
    } else {
        points_.push_back({here, now_});
    }
}

Rect TrailRenderer::bounds() const {
    return BoundsOfPoints(points_, transform()->position().xy(), std::max(startWidth_, endWidth_) * 0.5f,
                          [](const auto& e) { return e.p; });
}

void TrailRenderer::Draw(RenderContext& ctx) {
    if (points_.size() < 2 || time_ <= 0) return;
    std::vector<RibbonPoint> rp;
    rp.reserve(points_.size());
    // Newest point is the head (t = 0), the oldest fades out at the tail (t = 1).
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        float f = std::clamp(static_cast<float>((now_ - it->t) / time_), 0.0f, 1.0f);
        rp.push_back({it->p, mathf::LerpUnclamped(startWidth_, endWidth_, f), Color::Lerp(startColor_, endColor_, f)});
    }
    DrawRibbon(ctx, rp, texture_.get());
}

}  // namespace tv
