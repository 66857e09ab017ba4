#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace tv {

class Canvas;
class Engine;
class UiDraw;
class FontLibrary;
class RenderDevice;
class RenderSystem;

/// The UI's frame work: in the layout step it sizes every root canvas to the
/// screen, runs size fitters and layout groups and records each canvas's draw
/// list; DrawOverlay (hooked into the render system's overlay, after the world)
/// draws the canvases in sorting order. Provides itself, the Screen and the fonts
/// as services.
class UiSystem : public System {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Screen& screen() { return screen_; }
    FontLibrary& fonts() { return *fonts_; }
    /// The device whose size is the screen's and that DrawOverlay draws on.
    void SetDevice(RenderDevice* device) { device_ = device; }
    /// Takes the render system's device and draws the canvases in its overlay
    /// pass (after the world). Without a device only layout and raycasts run.
    void Attach(RenderSystem& render);

    void Layout(Engine& engine) override;
    /// The layout pass outside the frame (Canvas::ForceUpdateCanvases).
    void LayoutNow();
    /// Draws every canvas over what is on the device.
    void DrawOverlay(RenderDevice& device);

    /// Enabled root canvases, back to front.
    std::vector<Canvas*> SortedCanvases() const;

    /// Draw calls of the last DrawOverlay (tests and tuning).
    int lastBatches() const { return lastBatches_; }
    /// One graphic of a canvas's draw list, as DrawOverlay draws it.
    static void DrawEntry(UiDraw& draw, const Canvas::Entry& e);

    // Canvas registration (Canvas::OnEnable / OnDisable).
    void Register(Canvas* c);
    void Unregister(Canvas* c);

private:
    void LayoutCanvas(Canvas* c);

    Engine& engine_;
    Screen screen_;
    std::unique_ptr<FontLibrary> fonts_;
    RenderDevice* device_ = nullptr;
    RenderSystem* render_ = nullptr;
    int overlayId_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    uint64_t serial_ = 0;
    int lastBatches_ = 0;
};

}  // namespace tv
