/*
 * Registers the camera with the render system while enabled and converts between world units and
 * screen pixels. Both conversions use the object's position and pixelsPerUnit, so with a positive
 * pixel height each undoes the other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace tv {

Camera::Camera() { SetWantsFrameCallbacks(false); }

void Camera::OnEnable() {
    if (auto* rs = engine().Get<RenderSystem>()) rs->Register(this);
}

void Camera::OnDisable() {
    if (system_) system_->Unregister(this);
}

float Camera::pixelsPerUnit() const {
    // The defaults give 960 / (2 * 5) = 96.
    return orthographicSize_ > 0 ? pixelHeight_ / (2.0f * orthographicSize_) : 1.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 c = transform()->position().xy();
    float k = pixelsPerUnit();
    // Screen y grows downwards, hence the flip: with the default size, a point one unit above the
    // camera lands at (270, 384).
    return {(world.x - c.x) * k + pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - (world.y - c.y) * k};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 c = transform()->position().xy();
    float k = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth_ * 0.5f) / k, c.y + (pixelHeight_ * 0.5f - screen.y) / k};
}

Rect Camera::viewRect() const {
    Vec2 c = transform()->position().xy();
    float h = orthographicSize_;
    float w = h * aspect();
    // Size 5 at 540x960 gives w = 2.8125, so the rectangle is 5.625 by 10, starting at its lowest
    // x and y.
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Camera* Camera::main(Engine& engine) {
    auto* rs = engine.Get<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

}  // namespace tv
