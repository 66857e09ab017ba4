#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderContext.h"

namespace tv {

class Camera;
class Engine;
class RenderDevice;
class Renderer;
class Window;

/// Draws the world. Every enabled Renderer and Camera registers itself here while
/// enabled. Per frame:
///  - Visibility: renderers advance (trails, particles), then each renderer whose
///    bounds start or stop overlapping any enabled camera's view gets
///    OnBecameVisible / OnBecameInvisible sent to every Behaviour on its object.
///  - Render: one draw list sorted by sorting layer, order in layer, depth (larger
///    z behind) and creation order; each enabled camera (by depth) clears and draws
///    what it sees; then the overlay passes (UI) run; then the window presents.
///
/// The constructor publishes the system with engine.Provide; the caller adds it
/// with engine.AddSystem and keeps ownership.
class RenderSystem : public System {
public:
    /// Draws into the window's device and presents it each frame.
    RenderSystem(Engine& engine, Window* window);
    /// Draws into a device without presenting (off-screen use, benchmarks).
    RenderSystem(Engine& engine, RenderDevice* device);
    /// No drawing at all: cameras and visibility only, on a screen of SetScreenSize.
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Sorting layers back to front. "Default" is put first when missing.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    /// Index in the list; unknown names sort as "Default".
    int SortingLayerIndex(const std::string& name) const;

    /// Drawn after the world, in increasing `order`, with the clip stack empty.
    using OverlayPass = std::function<void(RenderDevice&)>;
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    /// Only used without a device; with one, the output size rules.
    void SetScreenSize(int width, int height);

    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    RenderDevice* device() const { return device_; }

    void SetRotatedQuadPath(RotatedQuadPath p) { rotatedPath_ = p; }
    RotatedQuadPath rotatedQuadPath() const { return rotatedPath_; }
    /// Builds the draw list and draws every camera and overlay (no present).
    void DrawFrame();
    /// Renderers drawn in the last frame (after culling), summed over cameras.
    int lastDrawnCount() const { return lastDrawn_; }
    /// False: frames are still drawn but not shown in the window (the inner frames of a
    /// fast-forward). On by default.
    void SetPresenting(bool on) { presenting_ = on; }
    /// Frames shown in the window so far.
    uint64_t presentedCount() const { return presented_; }

    void BeginFrame(Engine&) override;
    void Visibility(Engine&) override;
    void Render(Engine&) override;

    // Called by Renderer / Camera.
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Camera* c);
    void Unregister(Camera* c);

private:
    void SyncScreenSize();
    int LayerOf(Renderer& r);

    Engine& engine_;
    Window* window_ = nullptr;
    RenderDevice* device_ = nullptr;
    int screenW_ = 540;
    int screenH_ = 960;
    std::vector<std::string> layers_{"Default"};
    std::unordered_map<std::string, int> layerIndex_{{"Default", 0}};
    int layerGeneration_ = 0;
    std::vector<Renderer*> renderers_;  // null: unregistered, not yet compacted
    size_t rendererHoles_ = 0;
    std::vector<Camera*> cameras_;
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    // Triangles beat SDL's rotate-a-surface copy by ~1.6x on the software renderer.
    RotatedQuadPath rotatedPath_ = RotatedQuadPath::Geometry;
    struct Item {
        Renderer* r;
        Rect bounds;
        int layer;
        int order;
        float z;
        uint64_t seq;
    };
    std::vector<Item> items_;
    int lastDrawn_ = 0;
    bool presenting_ = true;
    uint64_t presented_ = 0;
};

}  // namespace tv
