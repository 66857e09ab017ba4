#include "ColouringArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "Image.h"
#include "Shapes.h"

namespace tvgen {
namespace {

constexpr int kSwatch = 192;  // swatch, its ring, glow and shadow share one size so they line up
constexpr int kIcon = 128;

Vec2 At(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

/// White shape whose alpha comes from a signed distance, with a brightness per pixel.
Image Paint(int w, int h, const std::function<float(Vec2)>& sd,
            const std::function<float(Vec2)>& shade = {}) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 p = At(x, y);
            const float a = Coverage(sd(p));
            if (a <= 0) continue;
            const float v = shade ? shade(p) : 1.0f;
            img.At(x, y) = {v, v, v, a};
        }
    return img;
}

float Union(float a, float b) {
    return std::fmin(a, b);
}
float Cut(float a, float b) {
    return std::fmax(a, -b);
}

// The paint swatch: a disc lit from above, a touch of sheen at the top and a slightly
// deeper foot, so a flat colour reads as a dab of paint; its soft shadow is painted in
// black below it, which a tint leaves black, so one image draws both.
Image Swatch() {
    // Trimmed to the disc and its shadow: every pixel of it is drawn every frame.
    constexpr int kSize = 160;
    const Vec2 c{80, 76};
    const float r = 66;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p = At(x, y);
            const float d = SdCircle(p, {c.x, c.y + 6}, 62);
            const float shadow = 0.42f * (1.0f - SmoothStep(-10.0f, 14.0f, d));
            const float a = Coverage(SdCircle(p, c, r));
            const float t = (p.y - (c.y - r)) / (2 * r);
            float v = 1.0f - 0.12f * SmoothStep(0.35f, 1.0f, t);
            v += 0.07f * (1.0f - SmoothStep(-26.0f, 10.0f, SdCircle(p, {c.x - 18, c.y - 26}, 26)));
            v = Clamp01(v);
            // The disc over its shadow, kept in straight alpha.
            const float outA = a + shadow * (1 - a);
            if (outA <= 0) continue;
            const float lum = v * a / outA;
            img.At(x, y) = {lum, lum, lum, outA};
        }
    return img;
}

// A soft shade along the top of a bar: stretched across it, 32 px high.
Image EdgeShadow() {
    Image img(4, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 4; ++x) {
            const float t = static_cast<float>(y) / 31.0f;
            img.At(x, y) = {0, 0, 0, t * t};
        }
    return img;
}

// The ring of a selected swatch, with a gap between it and the disc.
Image SwatchRing() {
    const Vec2 c{kSwatch / 2.0f, kSwatch / 2.0f};
    return Paint(kSwatch, kSwatch, [&](Vec2 p) { return std::fabs(SdCircle(p, c, 80)) - 5; });
}

// A soft halo in the swatch's colour behind the selected one.
Image SwatchGlow() {
    Image img(kSwatch, kSwatch);
    const Vec2 c{kSwatch / 2.0f, kSwatch / 2.0f};
    for (int y = 0; y < kSwatch; ++y)
        for (int x = 0; x < kSwatch; ++x) {
            const float d = SdCircle(At(x, y), c, 70);
            const float a = 1.0f - SmoothStep(-10.0f, 24.0f, d);
            if (a > 0) img.At(x, y) = {1, 1, 1, a * a};
        }
    return img;
}

// The shadow under every swatch, a little lower than it.
Image SwatchShadow() {
    Image img(kSwatch, kSwatch);
    const Vec2 c{kSwatch / 2.0f, kSwatch / 2.0f + 6};
    for (int y = 0; y < kSwatch; ++y)
        for (int x = 0; x < kSwatch; ++x) {
            const float d = SdCircle(At(x, y), c, 62);
            const float a = 0.5f * (1.0f - SmoothStep(-10.0f, 14.0f, d));
            if (a > 0) img.At(x, y) = {0, 0, 0, a};
        }
    return img;
}

// The dot under the selected swatch.
Image Pip() {
    return Paint(32, 32, [](Vec2 p) { return SdCircle(p, {16, 16}, 10); });
}

// A rounded card for panels and bars: 9-slice, corners of 48 px.
Image Card() {
    return Paint(128, 128, [](Vec2 p) { return SdRoundBox(p, {64, 64}, {63, 63}, 48); });
}

// A soft shadow around a rectangle: 9-slice with borders of 64 px, the rectangle inside
// from 48 px in, fading outwards.
Image SoftShadow() {
    Image img(160, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            const float d = SdRoundBox(At(x, y), {80, 84}, {32, 32}, 8);
            const float a = 1.0f - SmoothStep(-8.0f, 40.0f, d);
            if (a > 0) img.At(x, y) = {0, 0, 0, a * a};
        }
    return img;
}

Image BackIcon() {
    auto sd = [](Vec2 p) {
        const float a = SdSegment(p, {42, 64}, {82, 26}) - 9;
        const float b = SdSegment(p, {42, 64}, {82, 102}) - 9;
        return Union(a, b);
    };
    return Paint(kIcon, kIcon, sd);
}

// A magnifying glass: where the next area is.
Image HintIcon() {
    auto sd = [](Vec2 p) {
        const float ring = std::fabs(SdCircle(p, {56, 54}, 28)) - 8;
        const float handle = SdSegment(p, {78, 76}, {102, 100}) - 10;
        return Union(ring, handle);
    };
    return Paint(kIcon, kIcon, sd);
}

// Three linked dots.
Image ShareIcon() {
    auto sd = [](Vec2 p) {
        float d =
            Union(SdCircle(p, {92, 32}, 15), Union(SdCircle(p, {36, 64}, 15), SdCircle(p, {92, 96}, 15)));
        d = Union(d, SdSegment(p, {36, 64}, {92, 32}) - 5);
        return Union(d, SdSegment(p, {36, 64}, {92, 96}) - 5);
    };
    return Paint(kIcon, kIcon, sd);
}

// An arrow down onto a line: keep the picture.
Image SaveIcon() {
    auto sd = [](Vec2 p) {
        const float shaft = SdSegment(p, {64, 20}, {64, 70}) - 8;
        const float head = SdPolygon(p, {{34, 58}, {94, 58}, {64, 90}}) - 3;
        const float tray = SdRoundBox(p, {64, 106}, {40, 6}, 6);
        return Union(Union(shaft, head), tray);
    };
    return Paint(kIcon, kIcon, sd);
}

Image CheckIcon() {
    auto sd = [](Vec2 p) {
        return Union(SdSegment(p, {30, 66}, {54, 90}), SdSegment(p, {54, 90}, {100, 38})) - 10;
    };
    return Paint(kIcon, kIcon, sd);
}

// A four-pointed sparkle for the finished picture's celebration.
Image Sparkle() {
    auto sd = [](Vec2 p) {
        const Vec2 c{32, 32};
        const float dx = std::fabs(p.x - c.x), dy = std::fabs(p.y - c.y);
        // A star made of two thin diamonds, softened.
        const float d1 = (dx * 4 + dy) / 4.12f - 28 / 4.12f * 1.0f;
        const float d2 = (dx + dy * 4) / 4.12f - 28 / 4.12f * 1.0f;
        return Union(d1, d2);
    };
    return Paint(64, 64, sd);
}

// A padlock over a swatch that is not collected yet.
Image LockIcon() {
    auto sd = [](Vec2 p) {
        const float body = SdRoundBox(p, {64, 80}, {32, 26}, 8);
        const float shackle =
            Cut(std::fabs(SdCircle(p, {64, 52}, 20)) - 7, SdRoundBox(p, {64, 72}, {40, 20}, 0));
        return Union(body, shackle);
    };
    return Paint(kIcon, kIcon, sd);
}

bool Save(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WriteColouringArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "colouring";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return Save(Swatch(), dir / "swatch.png") && Save(SwatchRing(), dir / "swatch_ring.png") &&
           Save(SwatchGlow(), dir / "swatch_glow.png") && Save(SwatchShadow(), dir / "swatch_shadow.png") &&
           Save(Pip(), dir / "pip.png") && Save(EdgeShadow(), dir / "shadow_edge.png") &&
           Save(Card(), dir / "card.png") && Save(SoftShadow(), dir / "shadow.png") &&
           Save(BackIcon(), dir / "icon_back.png") && Save(HintIcon(), dir / "icon_hint.png") &&
           Save(ShareIcon(), dir / "icon_share.png") && Save(SaveIcon(), dir / "icon_save.png") &&
           Save(CheckIcon(), dir / "icon_check.png") && Save(Sparkle(), dir / "sparkle.png") &&
           Save(LockIcon(), dir / "icon_lock.png");
}

}  // namespace tvgen
