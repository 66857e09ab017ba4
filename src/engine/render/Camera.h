#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

class Engine;
class RenderSystem;

/// Orthographic 2D camera looking down -z at its object's world position.
/// The object's rotation is not applied.
///
/// Screen points are output pixels with the origin at the top-left corner and y
/// growing downwards (what Input reports); pixel (i, j) covers [i, i+1) x [j, j+1).
class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Camera();

    /// Half the view height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    /// Screen width / height.
    float aspect() const { return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / pixelHeight_ : 1.0f; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    /// Cameras draw in increasing depth; the later ones on top.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    /// Bit mask of GameObject layers this camera draws.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t m) { cullingMask_ = m; }

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world.xy()); }
    /// World point on the z = 0 plane under a screen point.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// The world rectangle this camera sees.
    Rect viewRect() const;

    /// The enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* main(Engine& engine);

    /// Set by the render system from the output size.
    void SetPixelSize(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    float orthographicSize_ = 5;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    float depth_ = 0;
    uint32_t cullingMask_ = 0xffffffffu;
    int pixelWidth_ = 540;
    int pixelHeight_ = 960;
    RenderSystem* system_ = nullptr;
};

}  // namespace tv
