/*
 * Copies a camera's position, scale and half size into a world-to-screen mapping and places
 * textured rectangles with it. DrawLocalRect reads scale, angle and mirroring out of the matrix,
 * then picks a single texture copy or a textured quad. The mapping is fixed at construction, so a
 * context does not follow a camera that moves later.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace tv {

RenderContext::RenderContext(RenderDevice& device, const Camera& camera, RotatedQuadPath path)
    : device_(device),
      camera_(camera),
      path_(path),
      centre_(camera.transform()->position().xy()),
      k_(camera.pixelsPerUnit()),
      halfW_(camera.pixelWidth() * 0.5f),
      halfH_(camera.pixelHeight() * 0.5f) {}

void RenderContext::DrawLocalRect(Texture& tex, const ScreenRect& src, const Rect& local, const Transform::Affine& m,
                                  Color tint, bool flipX, bool flipY) {
    float x0 = local.x, x1 = local.xMax(), y0 = local.y, y1 = local.yMax();
    if (flipX) {
        float t = x0;
        // Mirroring about the origin negates and swaps the ends: -1 to 3 becomes -3 to 1, keeping
        // x0 below x1.
        x0 = -x1;
        x1 = -t;
    }
    if (flipY) {
        float t = y0;
        y0 = -y1;
        y1 = -t;
    }
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    const float det = m.a * m.d - m.b * m.c;
    if (sx <= 0 || sy <= 0 || det == 0) return;
    // Perpendicular axes have a zero dot product; scaling the tolerance by sx * sy makes the test
    // independent of the object's size.
    const bool skewed = std::fabs(m.a * m.c + m.b * m.d) > 1e-4f * sx * sy;
    const float angle = std::atan2(m.b, m.a) * kRad2Deg;
    const bool rotated = std::fabs(angle) > 1e-3f;

    if (!skewed && (!rotated || path_ == RotatedQuadPath::Copy)) {
        // Rotation and scale only: one copy. A mirrored y axis becomes a flip.
        bool fy = flipY;
        // The angle was taken from the x axis, so mirroring is always charged to y: scale (-1, 1)
        // becomes a half turn plus a y flip.
        if (det < 0) {
            float t = y0;
            y0 = -y1;
            y1 = -t;
            fy = !fy;
        }
        Vec2 p = ToScreen({m.tx, m.ty});
        ScreenRect dst{p.x + x0 * sx * k_, p.y - y1 * sy * k_, (x1 - x0) * sx * k_, (y1 - y0) * sy * k_};
        // The angle is negated because screen y runs down, and the pivot is the transform's origin
        // measured from the corner of dst.
        device_.DrawTexture(tex, src, dst, -angle, {p.x - dst.x, p.y - dst.y}, flipX, fy, tint);
        return;
    }
    Vec2 corners[4] = {ToScreen(m.Apply({x0, y1})), ToScreen(m.Apply({x1, y1})), ToScreen(m.Apply({x1, y0})),
                       ToScreen(m.Apply({x0, y0}))};
    float u0 = src.x / tex.width(), u1 = (src.x + src.width) / tex.width();
    float v0 = src.y / tex.height(), v1 = (src.y + src.height) / tex.height();
    // DrawQuad has no flip arguments, so the texture coordinates swap instead. A mirrored matrix
    // needs no swap, as its corners already carry it.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    device_.DrawQuad(&tex, corners, uvs, tint);
}

}  // namespace tv
