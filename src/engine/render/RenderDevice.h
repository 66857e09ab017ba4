#pragma once
#include <cstdint>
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
    bool clipOn = false;  ///< Clip: false means no clipping
    Color color = Color::White();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

/// The thin drawing API every renderer and the UI draw through. Coordinates are
/// output pixels with y down. Alpha blending is on, except for fully opaque textures
/// drawn with an opaque tint, which need none.
///
/// On the software renderer scaling is what costs, so unrotated copies avoid it:
///  - a copy drawn at the same size two frames running is scaled once into a copy of
///    that size (kept while it is used) and then blitted 1:1, pixel for pixel what
///    SDL's scaled copy gives;
///  - an untinted opaque copy that covers the whole output (a background) is scaled
///    by the device, for the visible part only, into a screen-sized texture of the
///    output's format and then copied 1:1, until its place, the texture or the output
///    size changes;
///  - a shrinking copy crossing the output's edge is cut to the visible part (with the
///    matching source rectangle) before SDL sees it, which would otherwise scale the
///    whole of it into a temporary surface first.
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
    /// Starts a frame (the render system calls it before drawing): caches age by it.
    void BeginFrame();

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

    /// Draws into `target` (made with Texture::CreateRenderTarget) from now on; null goes
    /// back to the output. The target starts with no clipping and the output gets its own
    /// clips back when it returns. False (and drawing stays where it was) when the target
    /// cannot be made. `lost` is set when the target's pixels are undefined: it is new, or
    /// its GPU side was made again, so whoever keeps a picture in it must draw it afresh.
    bool SetRenderTarget(Texture* target, bool* lost = nullptr);
    Texture* renderTarget() const { return target_; }

    /// Uploads pending pixels now; false when the texture cannot be made.
    bool Prepare(Texture& tex);
    void* native() const { return renderer_; }
    /// Draw calls issued since the last ResetStats (for tests and tuning).
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    /// Appends every call from now on to `out` (null stops recording).
    void SetRecorder(std::vector<DrawCommand>* out) { recorder_ = out; }

    /// Off: every copy is scaled as it is drawn (tests compare the two pictures).
    void SetScalingCaches(bool on);
    bool scalingCaches() const { return caching_; }
    /// Scaled copies and screen covers held right now (tests, tuning).
    int cachedCopies() const;

private:
    struct ScaledKey {
        uint64_t texture = 0;  // Texture::serial_
        uint32_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0, flip = 0;
        int x = 0, y = 0;  // covers only: where the copy lands
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledCopy {
        ScaledKey key;
        void* texture = nullptr;  // SDL_Texture*; null while only a candidate
        uint64_t lastUsed = 0;
        long pixels = 0;
    };
    struct Cover {
        ScaledKey key;
        void* texture = nullptr;  // SDL_Texture* of the output's size and format
        int outW = 0, outH = 0;
    };

    void ApplyClip();
    void* ScaledFor(Texture& tex, const ScaledKey& key, const void* srcRect);
    /// Uploads pending pixels; `dropped` (when given) receives the CPU copy the upload frees.
    bool Upload(Texture& tex, std::vector<uint8_t>* dropped);
    bool DrawCover(Texture& tex, const ScaledKey& key, const void* srcRect, const void* dstRect,
                   const std::vector<uint8_t>& uploaded);
    bool BuildCover(Texture& tex, const void* srcRect, const void* dstRect, const std::vector<uint8_t>& uploaded);
    void* MakeTarget(uint32_t format, int w, int h);
    void DropCaches();

    void* renderer_;
    bool software_ = false;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // textures check it before freeing
    std::vector<ScreenRect> clips_;
    std::vector<ScreenRect> outputClips_;  // the output's clips and size while a target is set
    int outputW_ = 0, outputH_ = 0;
    Texture* target_ = nullptr;            // only between SetRenderTarget calls
    int drawCalls_ = 0;
    std::vector<DrawCommand>* recorder_ = nullptr;
    bool caching_ = true;
    uint64_t frame_ = 1;
    int outW_ = 0, outH_ = 0;  // output size as of BeginFrame
    std::vector<ScaledCopy> scaled_;
    long scaledPixels_ = 0;
    Cover cover_;
};

}  // namespace tv
