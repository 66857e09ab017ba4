/*
 * Holds the points, end widths, end colours and optional texture of a polyline; bounds and Draw
 * read them afresh through WorldPoints, so a setter's change shows at the next call without a
 * rebuild step.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace tv {

class Texture;

/// A straight (or polyline) strip between points given in world space, or in the
/// object's local space when useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    // Two points from the start meet Draw's minimum, giving a line one unit long along x.
    LineRenderer() : points_{{0, 0}, {1, 0}} {}

    size_t positionCount() const { return points_.size(); }
    // Growing appends value-initialised points and shrinking drops them from the end. Set the
    // count before calling SetPosition, which ignores an index beyond it.
    void SetPositionCount(size_t n) { points_.resize(n); }
    Vec2 GetPosition(size_t i) const { return i < points_.size() ? points_[i] : Vec2{}; }
    void SetPosition(size_t i, Vec2 p) {
        if (i < points_.size()) points_[i] = p;
    }
    void SetPositions(std::vector<Vec2> pts) { points_ = std::move(pts); }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    void SetWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    bool useWorldSpace() const { return worldSpace_; }
    // Changes only how the stored points are read. They are not converted, so the line can jump
    // when this is switched.
    void SetUseWorldSpace(bool on) { worldSpace_ = on; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }

    Rect bounds() const override;

protected:
    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vec2> WorldPoints() const;

    std::vector<Vec2> points_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool worldSpace_ = true;
    std::shared_ptr<Texture> texture_;
};

}  // namespace tv
