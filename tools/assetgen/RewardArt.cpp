/*
 * Paints the reward pictures: five white icons, a drop-shaped pointer and a round golden hub. The
 * icons are written as distance functions and share one painter, which adds a soft shadow; the
 * pointer and the hub are layered by hand with colour gradients. The writer at the end renders and
 * saves them one after another and stops at the first file that cannot be written.
 */
#include "RewardArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ArtKit.h"

namespace tvgen {
namespace {

using art::Fill;
using art::Sd;

constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 128;

float Union(float a, float b) {
    return std::fmin(a, b);
}
float Cut(float a, float b) {
    return std::fmax(a, -b);
}

// A white icon from its shape, with a soft dark shadow under it so it reads on any colour.
Image IconFrom(const Sd& shape) {
    // The shape gets an image of its own so that it can be used twice: blurred, tinted dark and
    // moved down 3 px as the shadow, then unchanged on top. Swapping the two blits would lay the
    // shadow over the icon.
    Image mask(kIcon, kIcon);
    Fill(mask, shape, Rgba{1, 1, 1, 1});
    Image out(kIcon, kIcon);
    out.Blit(art::Blur(mask, 4), 0, 3, 1, {0.05f, 0.03f, 0.12f, 0.45f});
    out.Blit(mask, 0, 0);
    return out;
}

float Plus(Vec2 p, Vec2 c, float arm, float width) {
    return Union(SdRoundBox(p, c, {arm, width}, width * 0.6f), SdRoundBox(p, c, {width, arm}, width * 0.6f));
}

Sd ExtraLine() {
    return [](Vec2 p) {
        const float line = SdSegment(p, {34, 96}, {96, 44}) - 9;
        const float dotA = SdCircle(p, {34, 96}, 13), dotB = SdCircle(p, {96, 44}, 13);
        return Union(Union(line, Union(dotA, dotB)), Plus(p, {38, 36}, 16, 5.5f));
    };
}

Sd Slowdown() {
    return [](Vec2 p) {
        const float top = SdRoundBox(p, {64, 22}, {34, 7}, 5), bottom = SdRoundBox(p, {64, 106}, {34, 7}, 5);
        // The two triangles meet at (64, 64); growing them by 3 widens that point into a neck.
        const float upper = SdPolygon(p, {{38, 30}, {90, 30}, {64, 64}}) - 3;
        const float lower = SdPolygon(p, {{64, 64}, {90, 98}, {38, 98}}) - 3;
        // The glass is drawn as an outline with sand in the lower half.
        const float glass = Cut(Union(upper, lower) - 1, Union(upper, lower) + 6);
        const float sand =
            Union(SdPolygon(p, {{52, 98}, {76, 98}, {64, 80}}), SdPolygon(p, {{48, 38}, {80, 38}, {64, 52}}));
        return Union(Union(top, bottom), Union(glass, sand));
    };
}

float Heart(Vec2 p, Vec2 c, float s) {
    // The heart is laid out around the origin in units of s, and the result is multiplied by s
    // again. Without that the distance would not be in pixels and edge softness would change with
    // size.
    const Vec2 q{(p.x - c.x) / s, (p.y - c.y) / s};
    const float lobes = Union(SdCircle(q, {-0.5f, -0.25f}, 0.56f), SdCircle(q, {0.5f, -0.25f}, 0.56f));
    const float tip = SdPolygon(q, {{-1.02f, -0.05f}, {1.02f, -0.05f}, {0, 1.05f}});
    return Union(lobes, tip - 0.02f) * s;
}

Sd Upgrade() {
    return [](Vec2 p) {
        const float heart = Heart(p, {58, 66}, 42);
        const float badge = SdCircle(p, {98, 34}, 22);
        const float plus = Plus(p, {98, 34}, 12, 4);
        // Cutting the heart with the badge grown by 5 px leaves a clear gap around the badge, so
        // the two white shapes stay apart. The plus is then a hole in the badge.
        return Union(Cut(heart, badge - 5), Cut(badge, plus));
    };
}

Sd Continue() {
    return [](Vec2 p) {
        const Vec2 c{64, 68};
        const float ring = std::fabs(SdCircle(p, c, 36)) - 9;
        // Open the ring at the top right, where the arrow head sits.
        const float a = std::atan2(p.y - c.y, p.x - c.x);
        // With y growing downward, -pi/2 is straight up and -0.12 pi is about 22 degrees above the
        // right. Angles between them count as far outside, which removes that part of the ring;
        // elsewhere the large negative value lets the ring's own distance win.
        const float gap = (a > -kPi * 0.5f && a < -kPi * 0.12f) ? 1e3f : -1e3f;
        const float arc = std::fmax(ring, gap > 0 ? 1e3f : -1e3f);
        const float head = SdPolygon(p, {{72, 10}, {104, 36}, {66, 50}}) - 3;
        return Union(arc, head);
    };
}

Sd Spin() {
    return [](Vec2 p) {
        const Vec2 c{64, 64};
        float d = std::fabs(SdCircle(p, c, 46)) - 7;
        for (int i = 0; i < 4; ++i) {
            // The spokes start at 45 degrees and step by 90, so they end at every second one of
            // the eight studs placed below.
            const float a = kPi / 4 + static_cast<float>(i) * kPi / 2;
            d = Union(d, SdSegment(p, c, {c.x + std::cos(a) * 44, c.y + std::sin(a) * 44}) - 5);
        }
        d = Union(d, SdCircle(p, c, 13));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            d = Union(d, SdCircle(p, {c.x + std::cos(a) * 46, c.y + std::sin(a) * 46}, 7));
        }
        return d;
    };
}

// The pointer: a ruby drop pointing down, set in gold.
Image Pointer() {
    const int w = 112, h = 144;
    Image img(w, h);
    const Vec2 c{w / 2.0f, 50};
    // `grow` swells or shrinks the whole drop, so one outline serves for the shadow (2), the gold
    // (0) and the ruby (-9), which leaves a gold border around the stone. The triangle starts 20
    // px below the disc's centre, where both are about equally wide, so the sides run on smoothly.
    const auto drop = [=](Vec2 p, float grow) {
        return Union(
            SdCircle(p, c, 40 + grow),
            SdPolygon(p, {{c.x - 34 - grow, c.y + 20}, {c.x + 34 + grow, c.y + 20}, {c.x, h - 6 + grow}}) -
                2);
    };
    Image shadow(w, h);
    Fill(
        shadow, [&](Vec2 p) { return drop(p, 2); }, Rgba{1, 1, 1, 1});
    img.Blit(art::Blur(shadow, 5), 0, 5, 1, {0.05f, 0.02f, 0.1f, 0.5f});
    Fill(
        img, [&](Vec2 p) { return drop(p, 0); },
        [=](Vec2 p) {
            return Mix(Rgba{1.0f, 0.93f, 0.55f, 1}, Rgba{0.86f, 0.56f, 0.12f, 1},
                       Clamp01((p.y - 10) / (h - 10.0f)));
        });
    Fill(
        img, [&](Vec2 p) { return drop(p, -9); },
        [=](Vec2 p) {
            return Mix(Rgba{1.0f, 0.38f, 0.45f, 1}, Rgba{0.62f, 0.04f, 0.20f, 1},
                       Clamp01((p.y - 20) / (h - 30.0f)));
        });
    art::Glow(img, {c.x - 12, c.y - 14}, 13, {1, 1, 1, 1}, 0.75f);
    return img;
}

// The hub: a domed gold button with a star.
Image Hub() {
    const int s = 176;
    Image img(s, s);
    const Vec2 c{s / 2.0f, s / 2.0f};
    Image shadow(s, s);
    Fill(
        shadow, [&](Vec2 p) { return SdCircle(p, c, 74); }, Rgba{1, 1, 1, 1});
    img.Blit(art::Blur(shadow, 6), 0, 6, 1, {0.05f, 0.02f, 0.1f, 0.55f});
    Fill(
        img, [&](Vec2 p) { return SdCircle(p, c, 74); },
        [=](Vec2 p) {
            // The disc covers y from 88 - 74 = 14 to 162, so dividing by 148 runs the gradient
            // exactly from its top to its bottom.
            return Mix(Rgba{1.0f, 0.90f, 0.50f, 1}, Rgba{0.78f, 0.47f, 0.08f, 1},
                       Clamp01((p.y - 14) / 148.0f));
        });
    // The smaller disc leaves a 14 px rim. Its light is centred up and to the left, which makes
    // the face look domed against the rim's plain vertical gradient.
    Fill(
        img, [&](Vec2 p) { return SdCircle(p, c, 60); },
        [=](Vec2 p) {
            const float lit = Clamp01(1.0f - Length({p.x - (c.x - 20), p.y - (c.y - 24)}) / 90.0f);
            return Mix(Rgba{0.93f, 0.62f, 0.14f, 1}, Rgba{1.0f, 0.95f, 0.72f, 1}, lit);
        });
    // The corners are computed once here, not in the lambda, which runs for many pixels.
    const auto star = StarPolygon({c.x, c.y + 3}, 34, 15);
    Fill(
        img, [&](Vec2 p) { return SdPolygon(p, star) - 2; }, Rgba{1, 1, 1, 0.95f});
    return img;
}

bool Save(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WriteRewardArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "rewards";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The chain of && draws a picture only when its turn comes. After a failure the rest is
    // skipped, and files already written stay in place.
    return Save(IconFrom(ExtraLine()), dir / "icon_extra_line.png") &&
           Save(IconFrom(Slowdown()), dir / "icon_slowdown.png") &&
           Save(IconFrom(Upgrade()), dir / "icon_upgrade.png") &&
           Save(IconFrom(Continue()), dir / "icon_continue.png") &&
           Save(IconFrom(Spin()), dir / "icon_spin.png") && Save(Pointer(), dir / "pointer.png") &&
           Save(Hub(), dir / "hub.png");
}

}  // namespace tvgen
