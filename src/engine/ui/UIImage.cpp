/*
 * Turns a sprite, or a flat colour, into quads and triangles for UiDraw and answers hit tests
 * against the sprite's alpha. Populate works out the colour and the rectangle, then hands over to
 * the sliced or filled path or draws one quad itself. Hit testing goes through the same DrawRect
 * and BorderScale as drawing, so a change to either moves the picture and the clickable area
 * together. Local y runs up while texture v runs down, which is why v is swapped throughout the
 * drawing code.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAlpha.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDraw.h"

namespace tv {

namespace {

/// Sprite rectangle as texture UVs: u0, v0 (top), u1, v1 (bottom).
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Divides the sprite's pixel rectangle by the texture size: a 64x64 sprite at (64, 0) in a 256x128
// texture gives u 0.25 to 0.5 and v 0 to 0.5. Without a sprite or texture the default box covers 0
// to 1.
UvBox SpriteUv(const Sprite* s) {
    if (!s || !s->texture()) return {};
    float w = static_cast<float>(s->texture()->width()), h = static_cast<float>(s->texture()->height());
    const ScreenRect& r = s->rect();
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

/// UV for a point of `r` (local), v down, linear across the sprite.
Vec2 UvAt(const UvBox& b, const Rect& r, Vec2 p) {
    // A rectangle with no width or height yields fraction 0 instead of dividing by zero. The
    // bottom edge, ty = 0, maps to v1, the sprite's last row.
    float tx = r.width > 0 ? (p.x - r.x) / r.width : 0, ty = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {b.u0 + (b.u1 - b.u0) * tx, b.v1 + (b.v0 - b.v1) * ty};
}

}  // namespace

// Canvas units per texture pixel: 200 pixels per unit with multiplier 1 gives 0.5, so a 10 pixel
// border is drawn 5 units wide. The lower bound keeps a zero or negative multiplier from dividing
// by zero or flipping the sign.
float UIImage::BorderScale() const {
    float ppu = sprite_ ? sprite_->pixelsPerUnit() : 100;
    return 100.0f / ppu / std::max(pixelsPerUnitMultiplier, 0.0001f);
}

float UIImage::preferredWidth() const { return sprite_ ? sprite_->rect().width * 100.0f / sprite_->pixelsPerUnit() : 0; }
float UIImage::preferredHeight() const { return sprite_ ? sprite_->rect().height * 100.0f / sprite_->pixelsPerUnit() : 0; }

// Fits the sprite's aspect inside the rectangle and centres it: a square sprite in a 200x100
// element becomes 100x100, moved right by 50. Sliced images keep the full rectangle, since their
// middle stretches anyway.
Rect UIImage::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite_ || type == Type::Sliced) return r;
    float sw = sprite_->rect().width, sh = sprite_->rect().height;
    if (sw <= 0 || sh <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = sw / sh;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

uint64_t UIImage::LookHash() const {
    // A new field that alters the picture must be added here, or the hash stays the same when that
    // field changes. The alpha threshold is left out because it affects hits only.
    LookDigest d;
    d.Add(Graphic::LookHash()).Add(sprite_.get()).Add(type).Add(preserveAspect).Add(fillCenter).Add(fillMethod);
    d.Add(fillOrigin).Add(fillClockwise).Add(fillAmount).Add(pixelsPerUnitMultiplier);
    return d.value;
}

void UIImage::Populate(UiDraw& draw, const Canvas::Entry& e) {
    Color c = color_ * tint_;
    c.a *= e.alpha;
    if (c.a <= 0) return;
    Rect r = DrawRect(e.rect);
    // A sliced image whose sprite has no border drops through to the plain quad below.
    if (type == Type::Sliced && sprite_ && !sprite_->border().empty()) return PopulateSliced(draw, e, r, c);
    if (type == Type::Filled) return PopulateFilled(draw, e, r, c);
    UvBox b = SpriteUv(sprite_.get());
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    Vec2 uv[4] = {{b.u0, b.v1}, {b.u0, b.v0}, {b.u1, b.v0}, {b.u1, b.v1}};
    draw.Quad(sprite_ ? sprite_->texture().get() : nullptr, e.world, local, uv, c);
}

void UIImage::PopulateSliced(UiDraw& draw, const Canvas::Entry& e, const Rect& r, Color c) {
    const SpriteBorder& bd = sprite_->border();
    const ScreenRect& sr = sprite_->rect();
    float tw = static_cast<float>(sprite_->texture()->width()), th = static_cast<float>(sprite_->texture()->height());
    float k = BorderScale();
    float l = bd.left * k, rt = bd.right * k, bt = bd.bottom * k, tp = bd.top * k;
    // Borders wider than the element shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0) {
        // With borders of 30 and 30 in a width of 40, the factor is 2/3 and each becomes 20,
        // leaving no middle column.
        float s = r.width / (l + rt);
        l *= s;
        rt *= s;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float s = r.height / (bt + tp);
        bt *= s;
        tp *= s;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
    float us[4] = {sr.x / tw, (sr.x + bd.left) / tw, (sr.x + sr.width - bd.right) / tw, (sr.x + sr.width) / tw};
    // v runs down the texture: the bottom row of the element is the sprite's last row.
    float vs[4] = {(sr.y + sr.height) / th, (sr.y + sr.height - bd.bottom) / th, (sr.y + bd.top) / th, sr.y / th};
    Texture* tex = sprite_->texture().get();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Cells without area occur when a border is 0 or when shrunken borders use up the
            // middle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Vec2 local[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            Vec2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            draw.Quad(tex, e.world, local, uv, c);
        }
}

void UIImage::PopulateFilled(UiDraw& draw, const Canvas::Entry& e, const Rect& r, Color c) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
    UvBox b = SpriteUv(sprite_.get());
    if (fillMethod != FillMethod::Radial360) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            f.width = r.width * amount;
            if (fillOrigin == 1) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * amount;
            if (fillOrigin == 1) f.y = r.yMax() - f.height;
        }
        Vec2 local[4] = {{f.x, f.y}, {f.x, f.yMax()}, {f.xMax(), f.yMax()}, {f.xMax(), f.y}};
        Vec2 uv[4];
        // Texture coordinates are taken against the full rectangle r, not the cut one, so a
        // partial fill reveals part of the sprite instead of squeezing all of it in.
        for (int i = 0; i < 4; ++i) uv[i] = UvAt(b, r, local[i]);
        draw.Quad(tex, e.world, local, uv, c);
        return;
    }
    // Radial: a fan from the centre to the rectangle's outline, over the swept angle.
    Vec2 ctr = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Degrees counter-clockwise from the right with y up, indexed by fillOrigin: bottom, right,
    // top, left.
    static const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
    float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // Work on the unit square so the corners sit at 45 degrees.
    auto edge = [](float a) {
        Vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the direction out to the square's outline: 30
        // degrees, (0.866, 0.5), becomes (1, 0.577).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m;
    };
    std::vector<Vec2> pts;
    pts.push_back(edge(start));
    float step = fillClockwise ? -1.0f : 1.0f;
    // Corner angles (odd multiples of 45 degrees) strictly inside the sweep.
    float firstCorner = fillClockwise ? std::floor((start - kPi / 4) / (kPi / 2)) * (kPi / 2) + kPi / 4
                                      : std::ceil((start - kPi / 4) / (kPi / 2)) * (kPi / 2) + kPi / 4;
    // Corners get their own points, otherwise the fan would cut straight across them. Clockwise
    // from the right with amount 0.5, the corners are at -45 and -135 degrees; -225 lies past the
    // 180 degree sweep and ends the loop. The tolerance drops a corner that coincides with the
    // start or end point.
    for (float a = firstCorner;; a += step * kPi / 2) {
        float done = (a - start) * step;
        if (done <= 1e-5f) continue;
        if (done >= std::fabs(sweep) - 1e-5f) break;
        pts.push_back(edge(a));
    }
    pts.push_back(edge(start + sweep));
    std::vector<Vertex> v;
    v.reserve(pts.size() + 1);
    v.push_back({ctr, c, UvAt(b, r, ctr)});
    for (Vec2 p : pts) {
        Vec2 l{ctr.x + p.x * hw, ctr.y + p.y * hh};
        v.push_back({l, c, UvAt(b, r, l)});
    }
    std::vector<int> idx;
    // Vertex 0 is the centre, and each neighbouring pair of outline points forms a triangle with
    // it. A full circle has 6 outline points, so 5 triangles.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    draw.Triangles(tex, e.world, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

bool UIImage::IsRaycastLocationValid(Vec2 local, const Rect& rect) const {
    // Without a threshold or readable pixels there is nothing to test, so the whole rectangle
    // counts as hit.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite_ || !sprite_->texture() || !sprite_->texture()->pixels()) return true;
    Rect r = DrawRect(rect);
    if (r.width <= 0 || r.height <= 0) return false;
    Vec2 uv{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    if (type == Type::Sliced && !sprite_->border().empty()) {
        // Undo the slicing: borders map one to one, the middle is stretched.
        const SpriteBorder& bd = sprite_->border();
        const ScreenRect& sr = sprite_->rect();
        float k = BorderScale();
        // Maps a position along one axis to a 0 to 1 fraction of the sprite, shrinking oversized
        // borders as PopulateSliced does. With 10 pixel borders, k = 0.5, a 100 pixel sprite and a
        // 200 unit element, position 2.5 gives pixel 5 (0.05), and position 100 gives 10 + 0.5 *
        // 80 = 50 (0.5).
        auto axis = [k](float p, float lo, float hi, float bLo, float bHi, float texSize) {
            float size = hi - lo;
            float l = bLo * k, h = bHi * k;
            if (l + h > size && l + h > 0) {
                float s = size / (l + h);
                l *= s;
                h *= s;
            }
            float px;
            if (p - lo < l) {
                px = (p - lo) / (l > 0 ? l : 1) * bLo;
            } else if (hi - p < h) {
                px = texSize - (hi - p) / (h > 0 ? h : 1) * bHi;
            } else {
                float mid = size - l - h;
                px = bLo + (mid > 0 ? (p - lo - l) / mid : 0) * (texSize - bLo - bHi);
            }
            return px / texSize;
        };
        uv = {axis(local.x, r.x, r.xMax(), bd.left, bd.right, sr.width), axis(local.y, r.y, r.yMax(), bd.bottom, bd.top, sr.height)};
    }
    return SpriteAlpha::AtSpriteUv(*sprite_, uv) >= alphaHitTestMinimumThreshold;
}

}  // namespace tv
