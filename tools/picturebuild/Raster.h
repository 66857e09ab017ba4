#pragma once
#include <cstdint>
#include <vector>

namespace tvpic {

/// A rectangle of whole pixels, y down from the top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool operator==(const PixelRect&) const = default;
};

/// Coverage (0-255) over a rectangle of the canvas.
struct AlphaMap {
    PixelRect rect;
    std::vector<uint8_t> a;           // rect.w * rect.h, rows from the top
    uint8_t At(int x, int y) const {  // canvas coordinates; 0 outside
        if (x < rect.x || y < rect.y || x >= rect.Right() || y >= rect.Bottom()) return 0;
        return a[static_cast<size_t>(y - rect.y) * rect.w + (x - rect.x)];
    }
};

/// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct RgbaImage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // w * h * 4
    RgbaImage() = default;
    RgbaImage(int width, int height, uint32_t rgba = 0)
        : w(width), h(height), px(static_cast<size_t>(w) * h * 4) {
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(rgba >> 24);
            px[i + 1] = static_cast<uint8_t>(rgba >> 16);
            px[i + 2] = static_cast<uint8_t>(rgba >> 8);
            px[i + 3] = static_cast<uint8_t>(rgba);
        }
    }
    uint8_t* At(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

/// Draws `rgb` with coverage `alpha` (0-255) over the pixel, straight alpha.
inline void BlendOver(uint8_t* dst, uint32_t rgb, unsigned alpha) {
    if (alpha == 0) return;
    const float sa = static_cast<float>(alpha) / 255.0f;
    const float da = static_cast<float>(dst[3]) / 255.0f;
    const float oa = sa + da * (1 - sa);
    const uint8_t src[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb)};
    for (int c = 0; c < 3; ++c) {
        const float v = (static_cast<float>(src[c]) * sa + static_cast<float>(dst[c]) * da * (1 - sa)) / oa;
        dst[c] = static_cast<uint8_t>(v + 0.5f);
    }
    dst[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
}

}  // namespace tvpic
