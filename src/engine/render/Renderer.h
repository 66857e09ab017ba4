#pragma once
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
};

}  // namespace tv
