#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace tv {

struct Image;
class Sprite;
class Texture;

/// Alpha lookups on CPU pixels for hit tests and outline tracing.
/// UVs run 0..1 with v = 0 at the bottom row (world-up), sampled at the nearest pixel.
class SpriteAlpha {
public:
    /// Alpha 0..1 at a UV of the whole image; 0 for an empty image. UVs are clamped.
    static float AtUv(const Image& pixels, Vec2 uv);
    /// Same on a texture that keeps its pixels (0 when it does not).
    static float AtUv(const Texture& texture, Vec2 uv);
    /// UV relative to the sprite's own rectangle inside its texture.
    static float AtSpriteUv(const Sprite& sprite, Vec2 uv);
    /// Pixel column / row (row from the top) hit by a UV in a w x h image.
    static void UvToPixel(Vec2 uv, int w, int h, int& x, int& y);
};

}  // namespace tv
