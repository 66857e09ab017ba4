#pragma once
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

class RenderContext;
class RenderSystem;

/// Base of everything the render system draws. Sorted by sorting layer, then
/// order in layer, then depth (larger z further back), then creation order.
/// Registers with the engine's RenderSystem while enabled.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// World-space bounding box (x, y lower-left).
    virtual Rect bounds() const = 0;
    /// Overlaps the view of at least one enabled camera (as of the last Visibility pass).
    bool isVisible() const { return visible_; }
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    Renderer();
    void OnEnable() override;
    void OnDisable() override;

    /// Called once per frame before visibility, with the frame's time (trails, particles).
    virtual void Advance(Engine&) {}
    virtual void Draw(RenderContext& ctx) = 0;

private:
    friend class RenderSystem;
    void SetVisible(bool on);

    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    int layerIndex_ = 0;
    int layerGeneration_ = -1;  // cache of the name's index in the system's layer list
    bool visible_ = false;
    uint64_t creationIndex_;
    RenderSystem* system_ = nullptr;
    size_t systemSlot_ = 0;  // place in the render system's list
};

/// World box around a set of points grown by `margin` on every side; a zero-size box
/// at `fallback` when there are no points. `pointOf` picks the position of an element.
template <class Range, class PointOf>
Rect BoundsOfPoints(const Range& items, Vec2 fallback, float margin, PointOf pointOf) {
    auto it = std::begin(items);
    if (it == std::end(items)) return {fallback.x, fallback.y, 0, 0};
    Vec2 first = pointOf(*it);
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (; it != std::end(items); ++it) {
        Vec2 p = pointOf(*it);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

}  // namespace tv
