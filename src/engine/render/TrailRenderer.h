#pragma once
#include <deque>
#include <memory>

#include "engine/render/Renderer.h"

namespace tv {

class Texture;

/// A ribbon left behind a moving object. Each point lives `time` seconds (scaled
/// time); width and colour run from the start values at the head to the end
/// values at the tail.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    /// A new point is laid only after moving this far (world units).
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    /// Optional texture stretched along the ribbon (u along, v across).
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }

    /// Drops every point; the trail starts afresh from where the object is.
    void Clear() { points_.clear(); }
    size_t positionCount() const { return points_.size(); }
    Vec2 GetPosition(size_t i) const { return points_[i].p; }

    Rect bounds() const override;

protected:
    void OnEnable() override;
    void Advance(Engine& engine) override;
    void Draw(RenderContext& ctx) override;

private:
    struct Point {
        Vec2 p;
        double t;
    };
    std::deque<Point> points_;  // oldest first; the last one follows the object
    float time_ = 1;
    float startWidth_ = 0.2f;
    float endWidth_ = 0;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White().WithAlpha(0);
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
    std::shared_ptr<Texture> texture_;
    double now_ = 0;
};

}  // namespace tv
