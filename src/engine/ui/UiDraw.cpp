#include "engine/ui/UiDraw.h"

namespace tv {

static bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void UiDraw::SetClip(bool clipped, const ScreenRect& clip) {
    if (clipped == clipped_ && (!clipped || SameRect(clip, clip_))) return;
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
    Begin(tex, 4);
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({ToDevice(m.Apply(local[i])), c, uv[i]});
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i : q) idx_.push_back(base + i);
}

void UiDraw::Triangles(Texture* tex, const Transform::Affine& m, const Vertex* v, int count, const int* idx,
                       int idxCount) {
    if (count <= 0) return;
    Begin(tex, count);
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

void UiDraw::Finish() {
    Flush();
    if (pushed_) {
        device_.PopClipRect();
        pushed_ = false;
    }
    clipped_ = false;
}

}  // namespace tv
