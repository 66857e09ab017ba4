/*
 * Composites float pictures and moves them in and out of PNG files. Colours stay in straight alpha
 * between steps; Blit weights them by alpha only while averaging a block, then hands the result to
 * Over. Mix, Over and Blit do not clamp, so out-of-range values survive until SavePng turns them
 * into bytes.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvgen {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges must differ, as their distance is the divisor. If e0 is the larger one, the curve
// falls instead of rising.
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Over(const Rgba& top, const Rgba& bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return {top.r, top.g, top.b, 0.0f};
    // The bottom shows only through what the top leaves open: half-opaque white over opaque black
    // gives wb = 0.5 and an opaque mid grey.
    const float wb = bottom.a * (1.0f - top.a);
    return {(top.r * top.a + bottom.r * wb) / a, (top.g * top.a + bottom.g * wb) / a,
            (top.b * top.a + bottom.b * wb) / a, a};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::Blit(const Image& src, int x, int y, int shrink, Rgba tint) {
    shrink = std::max(1, shrink);
    // Integer division drops leftover columns and rows: a width of 65 at shrink 2 draws 32 pixels.
    const int w = src.Width() / shrink;
    const int h = src.Height() / shrink;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int dx = x + i;
            const int dy = y + j;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            // Average in premultiplied space so shrinking keeps edges clean.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < shrink; ++sy) {
                for (int sx = 0; sx < shrink; ++sx) {
                    const Rgba& p = src.At(i * shrink + sx, j * shrink + sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            const float n = static_cast<float>(shrink * shrink);
            Rgba s{0, 0, 0, a / n};
            // Dividing by a undoes the alpha weighting: one opaque red pixel among three clear
            // ones gives full red at alpha 0.25. A fully clear block skips this, as a would be
            // zero.
            if (a > 0) s = {r / a * tint.r, g / a * tint.g, b / a * tint.b, a / n * tint.a};
            At(dx, dy) = Over(s, At(dx, dy));
        }
    }
}

bool Image::SavePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    auto* row0 = static_cast<uint8_t*>(surface->pixels);
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
        uint8_t* row = row0 + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = At(x, y);
            row[x * 4 + 0] = toByte(p.r);
            row[x * 4 + 1] = toByte(p.g);
            row[x * 4 + 2] = toByte(p.b);
            row[x * 4 + 3] = toByte(p.a);
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::LoadPng(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // One fixed byte order lets the loop below read any source format the same way.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    // The caller's image is replaced only after loading and converting succeed, so a failure
    // leaves it as it was.
    out = Image(rgba->w, rgba->h);
    const auto* row0 = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = row0 + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            out.At(x, y) = {row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f,
                            row[x * 4 + 3] / 255.0f};
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace tvgen
