/*
 * Finds the alpha under a UV by turning it into a clamped pixel position, either in a whole image
 * or within a sprite's rectangle, and answers 0 where there are no CPU pixels.
 */
#include "engine/render/SpriteAlpha.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace tv {

void SpriteAlpha::UvToPixel(Vec2 uv, int w, int h, int& x, int& y) {
    x = std::clamp(static_cast<int>(std::floor(uv.x * w)), 0, std::max(0, w - 1));
    // Rows count from the top, hence 1 - v. With h = 4, v = 0 gives 4, clamped to 3, the bottom
    // row.
    y = std::clamp(static_cast<int>(std::floor((1.0f - uv.y) * h)), 0, std::max(0, h - 1));
}

float SpriteAlpha::AtUv(const Image& img, Vec2 uv) {
    if (img.empty() || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) return 0;
    int x, y;
    UvToPixel(uv, img.width, img.height, x, y);
    return img.At(x, y)[3] / 255.0f;
}

float SpriteAlpha::AtUv(const Texture& texture, Vec2 uv) {
    const Image* img = texture.pixels();
    return img ? AtUv(*img, uv) : 0.0f;
}

float SpriteAlpha::AtSpriteUv(const Sprite& sprite, Vec2 uv) {
    if (!sprite.texture()) return 0;
    const Image* img = sprite.texture()->pixels();
    if (!img || img->empty()) return 0;
    const ScreenRect& r = sprite.rect();
    int lx, ly;
    UvToPixel(uv, static_cast<int>(r.width), static_cast<int>(r.height), lx, ly);
    // The second clamp is against the image, for a rectangle that reaches past its edge.
    int x = std::clamp(static_cast<int>(r.x) + lx, 0, img->width - 1);
    int y = std::clamp(static_cast<int>(r.y) + ly, 0, img->height - 1);
    return img->At(x, y)[3] / 255.0f;
}

}  // namespace tv
