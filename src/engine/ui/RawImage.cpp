/*
 * Draws one textured quad over the element's rectangle, and reports the texture's size scaled by
 * uvRect as the preferred size, or 0 without a texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiDraw.h"

namespace tv {

float RawImage::preferredWidth() const { return texture_ ? texture_->width() * uvRect.width : 0; }
float RawImage::preferredHeight() const { return texture_ ? texture_->height() * uvRect.height : 0; }

uint64_t RawImage::LookHash() const {
    LookDigest d;
    d.Add(Graphic::LookHash()).Add(texture_.get()).Add(uvRect);
    return d.value;
}

void RawImage::Populate(UiDraw& draw, const Canvas::Entry& e) {
    Color c = color_ * tint_;
    c.a *= e.alpha;
    if (c.a <= 0) return;
    const Rect& r = e.rect;
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // uvRect counts v from the bottom; the device counts it from the top.
    float u0 = uvRect.x, u1 = uvRect.xMax(), vb = 1 - uvRect.y, vt = 1 - uvRect.yMax();
    // Must keep the corner order of local. A full uvRect gives vb = 1 and vt = 0, so the bottom
    // corners sample the last row.
    Vec2 uv[4] = {{u0, vb}, {u0, vt}, {u1, vt}, {u1, vb}};
    draw.Quad(texture_.get(), e.world, local, uv, c);
}

}  // namespace tv
