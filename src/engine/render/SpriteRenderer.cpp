/*
 * Works out where a sprite lies and draws it, whole or as nine slices. size() feeds localRect(),
 * which places the pivot at the local origin; both bounds() and Draw() start from that rectangle
 * and apply the object's transform. Flips are applied to the box in bounds() but handed on to the
 * context in Draw().
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace tv {

Rect TransformedBounds(const Rect& local, const Transform::Affine& m) {
    // All four corners are mapped because under rotation any of them can become the extreme one.
    Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}), m.Apply({local.x, local.yMax()}),
                 m.Apply({local.xMax(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SpriteRenderer::size() const {
    // Without a sprite the settable size is used even in Simple mode.
    if (drawMode_ == SpriteDrawMode::Sliced || !sprite_) return size_;
    return sprite_->size();
}

Rect SpriteRenderer::localRect() const {
    Vec2 s = size();
    Vec2 pv = sprite_ ? sprite_->pivot() : Vec2{0.5f, 0.5f};
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::bounds() const {
    Rect local = localRect();
    // Mirroring about the pivot turns the span x..xMax into -xMax..-x, so only the start changes:
    // -1..3 becomes -3..1.
    if (flipX_) local.x = -local.xMax();
    if (flipY_) local.y = -local.yMax();
    return TransformedBounds(local, transform()->localToWorld());
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite_ || !sprite_->texture()) return;
    Texture& tex = *sprite_->texture();
    const Transform::Affine m = transform()->localToWorld();
    const Rect local = localRect();
    const ScreenRect& r = sprite_->rect();
    const SpriteBorder& b = sprite_->border();
    if (drawMode_ == SpriteDrawMode::Simple || b.empty()) {
        ctx.DrawLocalRect(tex, r, local, m, color_, flipX_, flipY_);
        return;
    }
    // Nine pieces: corners keep their natural world size, edges stretch one way,
    // the middle both. Borders shrink together when the size is too small for them.
    const float ppu = sprite_->pixelsPerUnit();
    // Borders are in texture pixels; dividing gives world units, so 16 pixels at 100 per unit
    // become 0.16.
    float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
    // With width 1 and borders 1 and 3, k is 0.25 and they become 0.25 and 0.75; the middle column
    // is left with no width and is skipped below.
    if (l + rt > local.width && l + rt > 0) {
        float k = local.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bt + tp > local.height && bt + tp > 0) {
        float k = local.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.xMax() - rt, local.xMax()};
    const float ys[4] = {local.y, local.y + bt, local.yMax() - tp, local.yMax()};
    // Source columns left to right, rows bottom to top (texture rows run top down).
    const float us[4] = {r.x, r.x + b.left, r.x + r.width - b.right, r.x + r.width};
    // Runs downwards while ys runs upwards, so the top of row j in the source is vs[j + 1]. A
    // height of 30 from y = 0 with borders bottom 5 and top 10 gives 30, 25, 10, 0.
    const float vs[4] = {r.y + r.height, r.y + r.height - b.bottom, r.y + b.top, r.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            ScreenRect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (piece.width <= 1e-6f || piece.height <= 1e-6f || src.width <= 0 || src.height <= 0) continue;
            ctx.DrawLocalRect(tex, src, piece, m, color_, flipX_, flipY_);
        }
    }
}

}  // namespace tv
