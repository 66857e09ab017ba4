#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

namespace tv {

class Camera;
class Texture;

/// How quads that are rotated on screen are drawn: as one SDL copy with an angle,
/// or as two textured triangles. Unrotated quads always go as plain copies.
enum class RotatedQuadPath { Copy, Geometry };

/// What a renderer needs to draw for one camera: the device and world -> screen.
class RenderContext {
public:
    RenderContext(RenderDevice& device, const Camera& camera, RotatedQuadPath path);

    RenderDevice& device() { return device_; }
    const Camera& camera() const { return camera_; }
    Vec2 ToScreen(Vec2 world) const {
        return {(world.x - centre_.x) * k_ + halfW_, halfH_ - (world.y - centre_.y) * k_};
    }
    float pixelsPerUnit() const { return k_; }

    /// Draws the texture pixels `src` onto the local rectangle `local` (transform
    /// units, y up) placed by `m`. Flips mirror about the local origin.
    void DrawLocalRect(Texture& tex, const ScreenRect& src, const Rect& local, const Transform::Affine& m, Color tint,
                       bool flipX, bool flipY);

private:
    RenderDevice& device_;
    const Camera& camera_;
    RotatedQuadPath path_;
    Vec2 centre_;
    float k_;
    float halfW_, halfH_;
};

}  // namespace tv
