/*
 * Converts local geometry to device pixels and passes it on in painting order. Triangles gather in
 * one pending run until the texture, the clip or the size limit forces a Flush, while
 * screen-aligned quads go straight to the device. Finish has to run before the batch count is
 * read, as the last run is still pending until then.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace tv {

static bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void UiDraw::SetClip(bool clipped, const ScreenRect& clip) {
    // When both the old and new state are unclipped, the rectangle is ignored, so differing
    // leftovers do not break a run.
    if (clipped == clipped_ && (!clipped || SameRect(clip, clip_))) return;
    // Pending triangles belong to the old clip and must go out before it is popped.
    Flush();
    if (pushed_) {
        device_.PopClipRect();
        pushed_ = false;
    }
    clipped_ = clipped;
    clip_ = clip;
    if (clipped) {
        device_.PushClipRect(clip);
        pushed_ = true;
    }
}

void UiDraw::Begin(Texture* tex, int extra) {
    // 16-bit friendly runs keep the device's scratch buffers small.
    if (tex != tex_ || verts_.size() + static_cast<size_t>(extra) > 32768) Flush();
    tex_ = tex;
}

void UiDraw::Quad(Texture* tex, const Transform::Affine& m, const Vec2 local[4], const Vec2 uv[4], Color c) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToDevice(m.Apply(local[i]));
    // Screen-aligned quads (nearly all UI) go as plain copies: renderers blit
    // those far faster than they rasterise triangles, the software one above all.
    constexpr float e = 1e-3f;
    if (std::fabs(p[0].x - p[1].x) < e && std::fabs(p[2].x - p[3].x) < e && std::fabs(p[1].y - p[2].y) < e &&
        std::fabs(p[0].y - p[3].y) < e) {
        // Earlier triangles have to be drawn first, or this direct copy would end up beneath them.
        Flush();
        ScreenRect dst(std::min(p[1].x, p[2].x), std::min(p[1].y, p[0].y), std::fabs(p[2].x - p[1].x),
                       std::fabs(p[0].y - p[1].y));
        if (dst.width <= 0 || dst.height <= 0) return;
        ++batches_;
        if (!tex) {
            device_.FillRect(dst, c);
            return;
        }
        // Corner 1 is top-left and corner 3 bottom-right, so these two hold the whole UV range.
        float u0 = uv[1].x, v0 = uv[1].y, u1 = uv[3].x, v1 = uv[3].y;
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        ScreenRect src(std::min(u0, u1) * w, std::min(v0, v1) * h, std::fabs(u1 - u0) * w, std::fabs(v1 - v0) * h);
        // Flips only if exactly one of the UVs and the geometry is mirrored. A negative x scale
        // with normal UVs flips; mirrored UVs on top of that cancel it out.
        bool flipX = (u0 > u1) != (p[1].x > p[2].x);
        bool flipY = (v0 > v1) != (p[1].y > p[0].y);
        device_.DrawTexture(*tex, src, dst, 0, {}, flipX, flipY, c);
        return;
    }
    Begin(tex, 4);
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({p[i], c, uv[i]});
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i : q) idx_.push_back(base + i);
}

void UiDraw::Triangles(Texture* tex, const Transform::Affine& m, const Vertex* v, int count, const int* idx,
                       int idxCount) {
    if (count <= 0) return;
    Begin(tex, count);
    // Read after Begin, which may have flushed and emptied the vertex list; indices are relative
    // to the current run.
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < count; ++i) verts_.push_back({ToDevice(m.Apply(v[i].position)), v[i].color, v[i].uv});
    if (idx) {
        for (int i = 0; i < idxCount; ++i) idx_.push_back(base + idx[i]);
    } else {
        for (int i = 0; i < count; ++i) idx_.push_back(base + i);
    }
}

void UiDraw::Flush() {
    if (!verts_.empty()) {
        device_.DrawTriangles(tex_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                              static_cast<int>(idx_.size()));
        ++batches_;
    }
    verts_.clear();
    idx_.clear();
}

// Leaves nothing pending and no clip pushed, so the destructor's second call does nothing.
void UiDraw::Finish() {
    Flush();
    if (pushed_) {
        device_.PopClipRect();
        pushed_ = false;
    }
    clipped_ = false;
}

}  // namespace tv
