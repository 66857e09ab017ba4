#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

class Texture;

/// A rectangle in output pixels: x, y is the top-left corner, y grows downwards.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr ScreenRect() = default;
    constexpr ScreenRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
};

/// One corner of a triangle: position in output pixels (y down), colour, texture
/// coordinate (0..1, v down).
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

/// One call the device received, as it was asked for (before the device's own
/// shortcuts). Benchmarks record a frame and replay it with bare SDL calls.
struct DrawCommand {
    enum class Kind { Clear, Texture, Triangles, FillRect, Clip };
    Kind kind = Kind::Clear;
    void* texture = nullptr;  ///< the texture's own `SDL_Texture*`; null for flat colour
    bool opaque = false;      ///< every pixel of the texture is fully opaque
    ScreenRect src, dst;      ///< Texture: source pixels and target (unrotated: on whole pixels)
    float angle = 0;
    Vec2 pivot;
    bool flipX = false, flipY = false;
    bool clipOn = false;      ///< Clip: false means no clipping
    Color color = Color::White();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

/// The thin drawing API every renderer and the UI draw through. Coordinates are
/// output pixels with y down. Alpha blending is always on.
class RenderDevice {
public:
    /// Wraps an `SDL_Renderer*`; the window owns both.
    explicit RenderDevice(void* sdlRenderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    int width() const;
    int height() const;
    bool software() const { return software_; }

    void Clear(Color c);
    /// Axis-aligned copy with optional rotation (degrees clockwise on screen, about
    /// `pivot` measured from dst's top-left), flips and tint. `src` in texture pixels.
    void DrawTexture(Texture& tex, const ScreenRect& src, const ScreenRect& dst, float angle = 0,
                     Vec2 pivot = {}, bool flipX = false, bool flipY = false, Color tint = Color::White());
    /// A textured (or, with tex null, flat) quad with corners in order
    /// top-left, top-right, bottom-right, bottom-left.
    void DrawQuad(Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color tint);
    void FillRect(const ScreenRect& r, Color c);
    /// Indexed triangles; tex may be null for flat colour. `indices` may be null (then
    /// every three vertices make a triangle).
    void DrawTriangles(Texture* tex, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    /// Clipping nests: each push intersects with the current clip.
    void PushClipRect(const ScreenRect& r);
    void PopClipRect();
    int clipDepth() const { return static_cast<int>(clips_.size()); }

    /// Uploads pending pixels now; false when the texture cannot be made.
    bool Prepare(Texture& tex);
    void* native() const { return renderer_; }
    /// Draw calls issued since the last ResetStats (for tests and tuning).
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    /// Appends every call from now on to `out` (null stops recording).
    void SetRecorder(std::vector<DrawCommand>* out) { recorder_ = out; }

private:
    void ApplyClip();

    void* renderer_;
    bool software_ = false;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // textures check it before freeing
    std::vector<ScreenRect> clips_;
    int drawCalls_ = 0;
    std::vector<DrawCommand>* recorder_ = nullptr;
};

}  // namespace tv
