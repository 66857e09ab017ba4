/*
 * Paints images on the CPU in straight alpha. Shapes are signed distance functions evaluated at
 * pixel centres; the distance becomes edge coverage, which scales the paint's alpha before it is
 * composited over what is there. Text is rendered through SDL_ttf into a white mask, which Label
 * tints and also blurs for its shadow. SaveJpg flattens the finished image onto black.
 */
#include "ArtKit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tvgen::art {
namespace {

// The half pixel keeps shapes symmetric: around a centre of 64, pixels 63 and 64 are both sampled
// 0.5 away.
Vec2 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

// An empty or inverted box stands for the whole image. That test runs before the clamping, so a
// box lying wholly off the image gives a range the loops skip.
Box Clip(Box b, const Image& img) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return {0, 0, img.Width(), img.Height()};
    return {std::max(0, b.x0), std::max(0, b.y0), std::min(img.Width(), b.x1), std::min(img.Height(), b.y1)};
}

// These are system font paths; where the font is not installed, Text returns an empty image and
// Label draws nothing.
const char* FontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

// The margin leaves room for the soft edge, and the upper side gets one more because it is
// exclusive. With c.x = 50 and r = 10 the range is 38 to 63, so pixels 38 to 62 are visited.
Box Around(Vec2 c, float r, const Image& img) {
    return Clip({static_cast<int>(c.x - r - 2), static_cast<int>(c.y - r - 2), static_cast<int>(c.x + r + 3),
                 static_cast<int>(c.y + r + 3)},
                img);
}

void Fill(Image& img, const Sd& sd, const Paint& paint, float alpha, Box box) {
    const Box b = Clip(box, img);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Vec2 p = Centre(x, y);
            const float cover = Coverage(sd(p)) * alpha;
            // Pixels outside the shape stay untouched, and `paint` is not called for them.
            if (cover <= 0) continue;
            Rgba c = paint(p);
            c.a *= cover;
            img.At(x, y) = Over(c, img.At(x, y));
        }
}

// Passes a constant paint with alpha 1, so any transparency comes from the colour itself.
void Fill(Image& img, const Sd& sd, Rgba colour, Box box) {
    Fill(
        img, sd, [colour](Vec2) { return colour; }, 1, box);
}

void Glow(Image& img, Vec2 centre, float radius, Rgba colour, float strength) {
    // At three radii the falloff is exp(-9), about 0.0001. For strengths up to 1 that is below the
    // 0.002 cut-off, so the box leaves no visible edge.
    const Box b = Around(centre, radius * 3, img);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Vec2 p = Centre(x, y);
            const float r = Length({p.x - centre.x, p.y - centre.y}) / radius;
            const float a = strength * std::exp(-r * r);
            if (a < 0.002f) continue;
            // The colour's own alpha is not used; the falloff replaces it, capped at 1 for
            // strengths above 1.
            img.At(x, y) = Over({colour.r, colour.g, colour.b, std::min(1.0f, a)}, img.At(x, y));
        }
}

void VerticalGradient(Image& img, Rgba top, Rgba bottom) {
    for (int y = 0; y < img.Height(); ++y) {
        // Dividing by height - 1 puts the last row exactly at `bottom`; the max avoids dividing by
        // zero for a single row, which gets `top`.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, img.Height() - 1));
        Rgba c = Mix(top, bottom, SmoothStep(0, 1, t));
        c.a = 1;
        for (int x = 0; x < img.Width(); ++x) img.At(x, y) = c;
    }
}

void RoundCorners(Image& img, float radius) {
    const Vec2 c{img.Width() / 2.0f, img.Height() / 2.0f};
    const Vec2 h{img.Width() / 2.0f, img.Height() / 2.0f};
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            img.At(x, y).a *= Coverage(SdRoundBox(Centre(x, y), c, h, radius));
}

Image Text(const std::string& text, int px, bool bold) {
    // The font library is started on first use and stays running for later calls.
    if (!TTF_WasInit() && TTF_Init() != 0) return {};
    TTF_Font* font = TTF_OpenFont(FontPath(bold), px);
    if (!font) return {};
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!s) return {};
    // RGBA32 fixes the byte order in memory, so alpha is the fourth byte of each pixel on any
    // platform. Only that byte is read below, as the text is white.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    const auto* row0 = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
        const uint8_t* row = row0 + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) out.At(x, y) = {1, 1, 1, row[x * 4 + 3] / 255.0f};
    }
    SDL_FreeSurface(rgba);
    return out;
}

void Label(Image& img, const std::string& text, int px, bool bold, float cx, int top, Rgba colour,
           float shadow) {
    const Image t = Text(text, px, bold);
    if (t.Width() == 0) return;
    const int x = static_cast<int>(std::lround(cx - t.Width() / 2.0f));
    if (shadow > 0) {
        // The shadow goes down first so the text covers it. Its softness and offset grow with the
        // size, with minimums for small text: 56 px gives a blur of 4 and a drop of 3, while 20 px
        // gives 1 and 2.
        const Image soft = Blur(t, std::max(1, px / 14));
        img.Blit(soft, x, top + std::max(2, px / 18), 1, {0.02f, 0.02f, 0.08f, shadow});
    }
    img.Blit(t, x, top, 1, colour);
}

// Only alpha is blurred and the result is white, which suits masks that are tinted later. Each
// pass goes across from a to b, then down from b back to a. The radius must not be negative, or
// there would be no samples to average.
Image Blur(const Image& src, int radius) {
    Image a = src, b = src;
    const int w = src.Width(), h = src.Height();
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                int n = 0;
                for (int k = -radius; k <= radius; ++k)
                    if (x + k >= 0 && x + k < w) {
                        s += a.At(x + k, y).a;
                        ++n;
                    }
                // Dividing by the samples inside the image keeps borders from fading: at x = 0
                // with radius 2 only three are averaged.
                b.At(x, y) = {1, 1, 1, s / static_cast<float>(n)};
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                int n = 0;
                for (int k = -radius; k <= radius; ++k)
                    if (y + k >= 0 && y + k < h) {
                        s += b.At(x, y + k).a;
                        ++n;
                    }
                a.At(x, y) = {1, 1, 1, s / static_cast<float>(n)};
            }
    }
    return a;
}

bool SaveJpg(const Image& img, const std::string& path, int quality) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, img.Width(), img.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    auto* row0 = static_cast<uint8_t*>(surface->pixels);
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (int y = 0; y < img.Height(); ++y) {
        uint8_t* row = row0 + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < img.Width(); ++x) {
            const Rgba& p = img.At(x, y);
            // JPEG has no alpha, so multiplying by it composites onto black: white at alpha 0.5
            // becomes 128, and corners cut by RoundCorners turn black.
            row[x * 4 + 0] = toByte(p.r * p.a);
            row[x * 4 + 1] = toByte(p.g * p.a);
            row[x * 4 + 2] = toByte(p.b * p.a);
            row[x * 4 + 3] = 255;
        }
    }
    const bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tvgen::art
