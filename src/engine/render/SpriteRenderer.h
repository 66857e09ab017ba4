#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace tv {

enum class SpriteDrawMode { Simple, Sliced };

/// Draws a sprite at its object's transform, tinted by `color`. In Sliced mode the
/// sprite is stretched to `size` (world units) with its 9-slice corners kept at
/// their natural size.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    /// Drawing size in world units (before the transform's scale): the sprite's own
    /// size in Simple mode, the settable size in Sliced mode.
    Vec2 size() const;
    void SetSize(Vec2 s) { size_ = s; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    Rect bounds() const override;
    /// The drawn rectangle in the object's local space (y up).
    Rect localRect() const;

protected:
    void Draw(RenderContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
};

/// World AABB of a local rectangle under an affine map.
Rect TransformedBounds(const Rect& local, const Transform::Affine& m);

}  // namespace tv
