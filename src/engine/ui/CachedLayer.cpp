/*
 * Draws a run of canvas entries through a screen-sized picture that is redrawn only when a digest
 * of those entries changes. Draw finds the element's rectangle on the screen, compares the new
 * signature with the stored one, refreshes the picture if needed and copies that rectangle to the
 * screen.
 */
#include "engine/ui/CachedLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace tv {

// World corners have y up and the result has y down, hence h - p.y. Edges round outwards: 10.4 to
// 50.2 becomes 10 to 51. An element wholly off the screen gets zero width or height, and Draw
// skips it.
ScreenRect CachedLayer::OnScreen(RenderDevice& device) const {
    RectTransform* rt = RectTransform::Get(gameObject());
    if (!rt) return {};
    Vec2 c[4];
    rt->GetWorldCorners(c);
    const float h = static_cast<float>(device.height()), w = static_cast<float>(device.width());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, h - p.y);
        y1 = std::max(y1, h - p.y);
    }
    // Whole pixels, on the screen.
    x0 = std::max(0.0f, std::floor(x0));
    y0 = std::max(0.0f, std::floor(y0));
    x1 = std::min(w, std::ceil(x1));
    y1 = std::min(h, std::ceil(y1));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

uint64_t CachedLayer::Signature(const UiDraw& draw, const std::vector<Canvas::Entry>& entries, size_t begin,
                                size_t end, const ScreenRect& rect) const {
    LookDigest d;
    d.Add(rect.x).Add(rect.y).Add(rect.width).Add(rect.height).Add(draw.canvasScale);
    for (size_t i = begin; i < end; ++i) {
        const Canvas::Entry& e = entries[i];
        Graphic* g = e.graphic.get();
        const bool shown = g && g->isActiveAndEnabled() && e.alpha > 0;
        // A hidden graphic adds only its id and the flag, so changes to it cause no redraw until
        // it shows.
        d.Add(e.graphic.id()).Add(shown);
        if (!shown) continue;
        d.Add(e.world.a).Add(e.world.b).Add(e.world.c).Add(e.world.d).Add(e.world.tx).Add(e.world.ty);
        d.Add(e.rect).Add(e.clipped).Add(e.alpha).Add(g->LookHash());
        if (e.clipped) d.Add(e.clip.x).Add(e.clip.y).Add(e.clip.width).Add(e.clip.height);
    }
    return d.value;
}

void CachedLayer::Draw(UiDraw& draw, const std::vector<Canvas::Entry>& entries, size_t begin, size_t end) {
    RenderDevice& device = draw.device();
    const ScreenRect rect = OnScreen(device);
    if (rect.width <= 0 || rect.height <= 0) return;
    const uint64_t sig = Signature(draw, entries, begin, end, rect);
    const int w = device.width(), h = device.height();
    // `opaque` is read only when the picture is created; a later change waits for the next new
    // picture.
    if (!picture_ || picture_->width() != w || picture_->height() != h) {
        // Screen-sized, so the graphics draw into it where they would on the screen.
        picture_ = Texture::CreateRenderTarget(w, h, opaque);
        valid_ = false;
    }
    // Whatever `draw` still holds must go out before the target changes, or it would land in the
    // picture.
    draw.Finish();
    bool lost = false;
    if (!device.SetRenderTarget(picture_.get(), &lost)) {
        // No picture to be had: the graphics as they are.
        for (size_t i = begin; i < end; ++i) UiSystem::DrawEntry(draw, entries[i]);
        return;
    }
    // A lost picture has to be redrawn even though the signature still matches.
    if (lost || !valid_ || sig != signature_) {
        device.PushClipRect(rect);
        device.Clear(Color::Clear());
        UiDraw inner(device, draw.fonts());
        inner.canvasScale = draw.canvasScale;
        for (size_t i = begin; i < end; ++i) UiSystem::DrawEntry(inner, entries[i]);
        // Must come before the clip is popped, so that the last graphics are still held to the
        // rectangle.
        inner.Finish();
        device.PopClipRect();
        signature_ = sig;
        valid_ = true;
        ++redraws_;
    } else {
        ++reuses_;
    }
    // Goes back to the screen, not to an earlier target, which is why a layer cannot be drawn
    // inside another.
    device.SetRenderTarget(nullptr);
    device.DrawTexture(*picture_, rect, rect);
}

}  // namespace tv
