#include "TutorialArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Image.h"
#include "Shapes.h"

namespace tvgen {
namespace {

constexpr int kHand = 192;  // the hand is drawn on a 192 px grid, fingertip at the top

float Union(float a, float b) {
    return std::fmin(a, b);
}
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    return SdSegment(p, a, b) - r;
}

/// A pointing hand: the index finger straight up, three fingers folded on the palm, the
/// thumb tucked along the left. Distances in pixels, y down.
float HandShape(Vec2 p) {
    float d = SdRoundBox(p, {100, 128}, {38, 42}, 22);     // palm
    d = Union(d, Capsule(p, {84, 30}, {84, 110}, 15));     // index finger
    d = Union(d, Capsule(p, {110, 86}, {110, 116}, 14));   // middle
    d = Union(d, Capsule(p, {132, 92}, {132, 120}, 13));   // ring
    d = Union(d, Capsule(p, {150, 100}, {148, 126}, 11));  // little
    d = Union(d, Capsule(p, {56, 118}, {74, 146}, 13));    // thumb
    d = Union(d, SdRoundBox(p, {104, 176}, {30, 14}, 8));  // cuff
    return d;
}

/// The folds between the fingers, drawn as thin dark strokes inside the hand.
float Creases(Vec2 p) {
    float d = std::fabs(SdSegment(p, {97, 92}, {97, 120})) - 1.6f;
    d = Union(d, std::fabs(SdSegment(p, {121, 98}, {121, 124})) - 1.6f);
    d = Union(d, std::fabs(SdSegment(p, {141, 104}, {140, 126})) - 1.4f);
    d = Union(d, std::fabs(SdSegment(p, {72, 158}, {136, 158})) - 1.6f);
    return d;
}

Image PaintHand() {
    Image img(kHand, kHand);
    const Rgba fill{1, 0.97f, 0.93f, 1}, ink{0.1f, 0.12f, 0.2f, 1}, shadow{0, 0, 0, 0.35f};
    constexpr float kOutline = 5;
    for (int y = 0; y < kHand; ++y)
        for (int x = 0; x < kHand; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A soft shadow down and to the right lifts the hand off any background.
            const float s = HandShape({p.x - 6, p.y - 7});
            Rgba out{shadow.r, shadow.g, shadow.b, shadow.a * SmoothStep(6, -4, s)};
            const float d = HandShape(p);
            const float outline = Coverage(d - kOutline);
            if (outline > 0) out = Over({ink.r, ink.g, ink.b, outline}, out);
            const float inside = Coverage(d);
            if (inside > 0) {
                Rgba body = Mix(fill, {0.93f, 0.86f, 0.8f, 1}, Clamp01((p.y - 90) / 100));
                const float crease = Coverage(Creases(p));
                body = Mix(body, ink, crease * 0.6f);
                out = Over({body.r, body.g, body.b, inside}, out);
            }
            img.At(x, y) = out;
        }
    return img;
}

}  // namespace

bool WriteTutorialArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "tutorial";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path hand = dir / "hand.png";
    if (!PaintHand().SavePng(hand.string())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", hand.string().c_str());
        return false;
    }
    return true;
}

}  // namespace tvgen
