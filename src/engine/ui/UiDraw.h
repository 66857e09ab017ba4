#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

namespace tv {

class FontLibrary;
class Texture;

/// Collects the triangles of consecutive graphics that share a texture and a
/// clip rectangle, and sends each run to the device in one call.
class UiDraw {
public:
    UiDraw(RenderDevice& device, FontLibrary* fonts) : device_(device), fonts_(fonts) {}
    ~UiDraw() { Finish(); }

    RenderDevice& device() { return device_; }
    FontLibrary* fonts() { return fonts_; }
    float screenHeight() const { return static_cast<float>(device_.height()); }
    /// Scale of the canvas being drawn (canvas units -> pixels), for crisp text.
    float canvasScale = 1;

    /// World (y up) to device pixels (y down).
    Vec2 ToDevice(Vec2 world) const { return {world.x, screenHeight() - world.y}; }

    /// Starts a graphic: sets the clip for what follows.
    void SetClip(bool clipped, const ScreenRect& clip);
    /// A quad with local corners bottom-left, top-left, top-right, bottom-right,
    /// their texture coordinates (v down), one colour.
    void Quad(Texture* tex, const Transform::Affine& world, const Vec2 local[4], const Vec2 uv[4], Color c);
    /// Triangles in local space (positions are transformed here).
    void Triangles(Texture* tex, const Transform::Affine& world, const Vertex* local, int count, const int* idx,
                   int idxCount);
    void Flush();
    void Finish();

    int batches() const { return batches_; }

private:
    void Begin(Texture* tex, int extraVertices);

    RenderDevice& device_;
    FontLibrary* fonts_;
    Texture* tex_ = nullptr;
    bool clipped_ = false;
    bool pushed_ = false;
    ScreenRect clip_;
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
    int batches_ = 0;
};

}  // namespace tv
