#include "GiftArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ArtKit.h"

namespace tvgen {
namespace {

using art::Fill;

constexpr int kGift = 192;
constexpr int kSpark = 64;

float Union(float a, float b) {
    return std::fmin(a, b);
}

// The box's parts on a 192 px square (y down): the body, the lid over it, the ribbon down
// the middle and the bow's two loops and knot on top.
float Body(Vec2 p) {
    return SdRoundBox(p, {96, 128}, {62, 46}, 12);
}
float Lid(Vec2 p) {
    return SdRoundBox(p, {96, 78}, {72, 16}, 10);
}
float Ribbon(Vec2 p) {
    return Union(SdRoundBox(p, {96, 122}, {13, 56}, 4), SdRoundBox(p, {96, 78}, {15, 17}, 4));
}
float Loop(Vec2 p, float side) {
    // An open loop leaning out from the knot.
    const Vec2 c{96 + side * 30, 42};
    const float outer = SdCircle(p, c, 26);
    const float inner = SdCircle(p, {c.x + side * 4, c.y + 2}, 11);
    return std::fmax(outer, -inner);
}
float Bow(Vec2 p) {
    return Union(Union(Loop(p, -1), Loop(p, 1)), SdCircle(p, {96, 58}, 14));
}
float Whole(Vec2 p) {
    return Union(Union(Body(p), Lid(p)), Bow(p));
}

struct GiftColours {
    Rgba bodyTop, bodyBottom, lid, ribbonLight, ribbonDark, shade;
};

Image Gift(const GiftColours& c) {
    Image img(kGift, kGift);
    // A soft shadow under the whole box, so it reads on any ground.
    Image mask(kGift, kGift);
    Fill(mask, Whole, Rgba{1, 1, 1, 1});
    img.Blit(art::Blur(mask, 6), 0, 6, 1, {0.04f, 0.03f, 0.1f, 0.45f});
    Fill(img, Body, [&](Vec2 p) { return Mix(c.bodyTop, c.bodyBottom, Clamp01((p.y - 82) / 92.0f)); });
    // The lid's shade falls on the body just below it.
    Fill(
        img,
        [](Vec2 p) {
            return SdRoundBox(p, {96, 98}, {62, 6}, 3);
        },
        c.shade);
    Fill(img, Lid, [&](Vec2 p) { return Mix(c.lid, c.bodyTop, Clamp01((p.y - 62) / 32.0f) * 0.5f); });
    Fill(img, Ribbon, [&](Vec2 p) { return Mix(c.ribbonLight, c.ribbonDark, Clamp01((p.y - 60) / 110.0f)); });
    Fill(img, Bow, [&](Vec2 p) { return Mix(c.ribbonLight, c.ribbonDark, Clamp01((p.y - 16) / 60.0f)); });
    // Shine: a thin highlight along the lid and a glint on the left loop.
    Fill(
        img,
        [](Vec2 p) {
            return SdRoundBox(p, {70, 70}, {30, 3}, 3);
        },
        Rgba{1, 1, 1, 0.45f});
    Fill(
        img,
        [](Vec2 p) {
            return SdCircle(p, {60, 34}, 5);
        },
        Rgba{1, 1, 1, 0.6f});
    return img;
}

// A four-pointed spark with a soft glow, white (tinted by the burst).
Image Spark() {
    Image img(kSpark, kSpark);
    const Vec2 c{kSpark / 2.0f, kSpark / 2.0f};
    art::Glow(img, c, 14, Rgba{1, 1, 1, 1}, 0.55f);
    Fill(
        img,
        [c](Vec2 p) {
            // |x|^0.5 + |y|^0.5 < r^0.5: a star with curved sides.
            const float x = std::fabs(p.x - c.x) / 28, y = std::fabs(p.y - c.y) / 28;
            return (std::sqrt(x) + std::sqrt(y) - 1) * 14;
        },
        Rgba{1, 1, 1, 1});
    return img;
}

bool Save(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WriteGiftArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "gifts";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const GiftColours coloured{{1.0f, 0.42f, 0.5f, 1},  {0.86f, 0.22f, 0.38f, 1},
                               {1.0f, 0.55f, 0.6f, 1},  {1.0f, 0.88f, 0.45f, 1},
                               {0.96f, 0.64f, 0.2f, 1}, {0.55f, 0.1f, 0.22f, 0.45f}};
    const GiftColours white{{1, 1, 1, 1},
                            {0.86f, 0.88f, 0.93f, 1},
                            {1, 1, 1, 1},
                            {0.93f, 0.94f, 0.97f, 1},
                            {0.78f, 0.8f, 0.87f, 1},
                            {0.5f, 0.52f, 0.6f, 0.35f}};
    return Save(Gift(coloured), dir / "gift_colored.png") && Save(Gift(white), dir / "gift_white.png") &&
           Save(Spark(), dir / "spark.png");
}

}  // namespace tvgen
