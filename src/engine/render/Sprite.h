#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace tv {

class Texture;

/// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// A region of a texture placed in the world: which pixels, where its origin
/// (pivot) sits and how many pixels make one world unit. Shared by value-like
/// shared_ptr between renderers; immutable once made.
class Sprite {
public:
    /// `rect` in texture pixels with y from the top; an empty rect means the whole
    /// texture. `pivot` 0..1 from the rect's bottom-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, ScreenRect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const ScreenRect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    const SpriteBorder& border() const { return border_; }
    /// Size in world units at scale 1.
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::shared_ptr<Texture> texture_;
    ScreenRect rect_;
    Vec2 pivot_;
    float ppu_ = 100;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace tv
