#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

namespace tv {

class Texture;
class UiDraw;

/// Keeps a picture of a part of the UI that seldom changes (a bar of buttons, a palette)
/// and draws that instead of its graphics: one copy a frame, where its graphics would be
/// drawn one by one. The graphics are drawn again, into the picture, whenever any of
/// them changes: its entry (place, size, clip, fade) or its look (colour, texture, text).
///
/// Put it on the element that holds the part; what lies outside that element's rectangle
/// is not shown. `opaque`: its graphics cover the whole rectangle, so the picture is copied
/// without blending (cheap), and what is not covered shows black. Layers do not nest.
class CachedLayer : public Behaviour {
public:
    CachedLayer() { SetWantsFrameCallbacks(false); }
    bool opaque = true;

    /// Times its graphics were drawn into the picture, and times the picture was reused.
    int redraws() const { return redraws_; }
    int reuses() const { return reuses_; }

    /// Draws entries [begin, end) of a canvas (the layout pass put them there).
    void Draw(UiDraw& draw, const std::vector<Canvas::Entry>& entries, size_t begin, size_t end);

private:
    uint64_t Signature(const UiDraw& draw, const std::vector<Canvas::Entry>& entries, size_t begin,
                       size_t end, const ScreenRect& rect) const;
    ScreenRect OnScreen(RenderDevice& device) const;

    std::shared_ptr<Texture> picture_;
    uint64_t signature_ = 0;
    bool valid_ = false;
    int redraws_ = 0, reuses_ = 0;
};

}  // namespace tv
