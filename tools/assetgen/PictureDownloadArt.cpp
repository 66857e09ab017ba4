#include "PictureDownloadArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "Image.h"
#include "Shapes.h"

namespace tvgen {
namespace {

constexpr int kDisc = 256;  // disc, shadow and ring share one size so they line up
constexpr int kIcon = 128;

Vec2 At(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

/// White shape whose alpha comes from a signed distance, with a brightness per pixel.
Image Paint(int size, const std::function<float(Vec2)>& sd, const std::function<float(Vec2)>& shade = {}) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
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

// The disc is lit from above: a little brighter at the top, a touch deeper at the foot,
// with a thin lighter rim so it reads as a button and not a flat dot.
Image Disc() {
    const Vec2 c{kDisc / 2.0f, kDisc / 2.0f};
    const float r = kDisc / 2.0f - 2;
    return Paint(
        kDisc, [&](Vec2 p) { return SdCircle(p, c, r); },
        [&](Vec2 p) {
            const float t = (p.y - (c.y - r)) / (2 * r);
            float v = 1.0f - 0.16f * SmoothStep(0.0f, 1.0f, t);
            const float edge = -SdCircle(p, c, r);
            v += 0.10f * (1.0f - SmoothStep(0.0f, 5.0f, edge)) * (1.0f - t);
            return Clamp01(v);
        });
}

// A soft shadow to lay under the disc, a little lower than it.
Image Shadow() {
    Image img(kDisc, kDisc);
    const Vec2 c{kDisc / 2.0f, kDisc / 2.0f};
    const float r = kDisc / 2.0f - 22;
    for (int y = 0; y < kDisc; ++y)
        for (int x = 0; x < kDisc; ++x) {
            const float d = SdCircle(At(x, y), c, r);
            const float a = 0.55f * (1.0f - SmoothStep(-16.0f, 20.0f, d));
            if (a > 0) img.At(x, y) = {0, 0, 0, a};
        }
    return img;
}

// The ring around the disc: 16 of the button's 256 px, its middle 118.5 px from the centre.
Image Ring() {
    const Vec2 c{kDisc / 2.0f, kDisc / 2.0f};
    const float outer = kDisc / 2.0f - 1.5f, width = 16;
    return Paint(kDisc, [&](Vec2 p) { return std::fabs(SdCircle(p, c, outer - width / 2)) - width / 2; });
}

// An arrow into a tray.
Image DownloadIcon() {
    auto sd = [](Vec2 p) {
        const float shaft = SdSegment(p, {64, 22}, {64, 72}) - 7;
        const float head = SdPolygon(p, {{36, 60}, {92, 60}, {64, 90}}) - 3;
        const float tray =
            Union(SdSegment(p, {26, 82}, {26, 104}),
                  Union(SdSegment(p, {26, 104}, {102, 104}), SdSegment(p, {102, 104}, {102, 82}))) -
            6;
        return Union(Union(shaft, head), tray);
    };
    return Paint(kIcon, sd);
}

// The round ends of the progress arc: a flat disc the width of the ring.
Image Dot() {
    return Paint(32, [](Vec2 p) { return SdCircle(p, {16, 16}, 15); });
}

Image StopIcon() {
    return Paint(kIcon, [](Vec2 p) { return SdRoundBox(p, {64, 64}, {30, 30}, 9); });
}

bool Save(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WritePictureDownloadArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "picture_download";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return Save(Disc(), dir / "disc.png") && Save(Shadow(), dir / "shadow.png") &&
           Save(Ring(), dir / "ring.png") && Save(DownloadIcon(), dir / "icon_download.png") &&
           Save(StopIcon(), dir / "icon_stop.png") && Save(Dot(), dir / "dot.png");
}

}  // namespace tvgen
