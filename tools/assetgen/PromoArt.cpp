/*
 * Paints banners and icons for five invented apps, plus one square sharing picture, entirely from
 * code. A table row gives an app's texts, caption colour and scene function; the scene is called
 * once at banner size and once at a smaller size for the icon, so scenes place things by fractions
 * of width and height and size them by the scale `s`. Within a scene, shapes are painted from back
 * to front, and later fills cover earlier ones. The writer at the end renders each app, saves both
 * pictures and reuses one finished banner for the sharing card.
 */
#include "PromoArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ArtKit.h"
#include "Rng.h"

namespace tvgen {
namespace {

using art::Fill;
using art::Glow;

constexpr float kPi = 3.14159265358979f;
constexpr int kBannerW = 600, kBannerH = 900, kIcon = 192;

// Unpacks 0xRRGGBB into 0..1 channels, with alpha given apart: 0xFF7AB6 becomes about (1.0, 0.478,
// 0.714).
Rgba Hex(unsigned v, float a = 1) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a};
}

// The result is an offset from c, not a picture position, because c is not added back. With y
// growing downward a positive angle turns clockwise: (1, 0) turned by 90 degrees becomes (0, 1),
// which is down. Passing the negative of an object's tilt therefore takes a pixel into that
// object's upright frame.
Vec2 Rotate(Vec2 p, Vec2 c, float degrees) {
    const float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    const Vec2 d{p.x - c.x, p.y - c.y};
    return {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
}

void Stars(Image& img, uint64_t seed, int n, float maxY, float bright) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // The draws from the generator happen in a fixed order, x before y because braces evaluate
        // left to right. Adding or moving a draw shifts all later stars.
        const Vec2 c{rng.Unit() * img.Width(), rng.Unit() * maxY};
        // Multiplying two random numbers favours small stars: two halves give 0.7 + 0.25 * 2.2 =
        // 1.25 px. The few above 2 px also get a bluish halo, laid down first so that the star
        // sits on top of it.
        const float r = 0.7f + rng.Unit() * rng.Unit() * 2.2f;
        const float a = (0.35f + 0.65f * rng.Unit()) * bright;
        if (r > 2.0f) Glow(img, c, r * 3, Hex(0xC9D6FF), 0.25f * a);
        Fill(
            img, [c, r](Vec2 p) { return SdCircle(p, c, r); }, Hex(0xFFFFFF, a), art::Around(c, r, img));
    }
}

// The lower band of every banner: a darkening for legibility, the name and a tagline.
void Caption(Image& img, const char* title, const char* tagline, Rgba tint) {
    // Text sizes and the pill are in plain pixels, not scaled, so this suits the 600 px wide
    // banner; the icons are made without a caption.
    const int h = img.Height(), w = img.Width();
    for (int y = h * 62 / 100; y < h; ++y) {
        // The darkening starts at zero strength at 62% of the height and reaches 0.78 at 80%, so
        // the band has no visible upper edge. On a 900 px banner that is from y = 558 to y = 720.
        const float t = SmoothStep(h * 0.62f, h * 0.80f, static_cast<float>(y));
        for (int x = 0; x < w; ++x) img.At(x, y) = Over({tint.r, tint.g, tint.b, 0.78f * t}, img.At(x, y));
    }
    art::Label(img, title, 58, true, w / 2.0f, h * 74 / 100, Hex(0xFFFFFF));
    art::Label(img, tagline, 26, false, w / 2.0f, h * 84 / 100, Hex(0xFFFFFF, 0.86f), 0.25f);
    // A small "free" pill under the tagline.
    const Vec2 c{w / 2.0f, h * 0.935f};
    Fill(
        img,
        [c](Vec2 p) {
            // A corner radius equal to the half height of 21 makes the ends of the pill full half
            // circles.
            return SdRoundBox(p, c, {70, 21}, 21);
        },
        Hex(0xFFFFFF, 0.95f), art::Around(c, 80, img));
    // The word is rendered first, as its measured size is needed to centre it on the pill. It
    // takes a slightly darkened caption colour, which ties the pill to the band behind it.
    const Image free = art::Text("FREE", 24, true);
    img.Blit(free, static_cast<int>(c.x - free.Width() / 2.0f), static_cast<int>(c.y - free.Height() / 2.0f),
             1, {tint.r * 0.9f, tint.g * 0.9f, tint.b * 0.9f, 1});
}

// ---- Pixel Garden: pixel flowers on a green slope.
void PixelFlower(Image& img, Vec2 base, float px, int stem, Rgba petal, Rgba heart) {
    // Paints one cell of the flower's grid. Rows count upward from the base while picture y grows
    // downward, hence the minus. The half size of 0.46 cells leaves a thin gap between neighbours,
    // about 1.8 px when a cell is 22 px.
    const auto square = [&](float gx, float gy, Rgba c) {
        const Vec2 ctr{base.x + gx * px, base.y - gy * px};
        Fill(
            img,
            [ctr, px](Vec2 p) {
                return SdRoundBox(p, ctr, {px * 0.46f, px * 0.46f}, px * 0.12f);
            },
            c, art::Around(ctr, px, img));
    };
    const Rgba leaf = Hex(0x2E8B57), leafLight = Hex(0x55C27A);
    for (int i = 0; i < stem; ++i) square(0, static_cast<float>(i), leaf);
    // Integer division puts the leaves on neighbouring rows near the middle: a stem of 5 has the
    // right leaf on row 2 and the left one on row 3.
    square(1, static_cast<float>(stem / 2), leafLight);
    square(-1, static_cast<float>(stem / 2 + 1), leafLight);
    // The flower's centre is one row above the stem's end, leaving room for the lower petal. With
    // a stem of 5 on rows 0 to 4, that petal is on row 5 and the centre on row 6.
    const float top = static_cast<float>(stem + 1);
    for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
        square(static_cast<float>(dx), top + static_cast<float>(dy), petal);
    square(0, top, heart);
}

Image PixelGardenScene(int w, int h, float s) {
    Image img(w, h);
    art::VerticalGradient(img, Hex(0x9BE7B4), Hex(0x1F6E55));
    Glow(img, {w * 0.78f, h * 0.14f}, 90 * s, Hex(0xFFF2A8), 0.9f);
    Fill(
        img,
        [&](Vec2 p) {
            return SdCircle(p, {w * 0.78f, h * 0.14f}, 46 * s);
        },
        Hex(0xFFE66D));
    // Two rolling hills.
    Fill(
        img, [&](Vec2 p) { return (h * 0.50f + 26 * s * std::sin(p.x / w * 5.0f)) - p.y; }, Hex(0x4CAF6E));
    // The value is the curve's height minus the pixel's y, so everything below the curve is
    // negative and gets filled. It is a vertical difference, not a true distance, which is good
    // enough for gentle slopes. This nearer hill is painted second to overlap the far one.
    Fill(
        img, [&](Vec2 p) { return (h * 0.58f + 20 * s * std::sin(p.x / w * 7.0f + 1.3f)) - p.y; },
        Hex(0x2F8F5B));
    const Rgba petals[] = {Hex(0xFF6FA8), Hex(0xFFD34E), Hex(0xB784FF), Hex(0xFF8C5A), Hex(0x6FD6FF)};
    const float px = 22 * s;
    const float xs[] = {0.14f, 0.32f, 0.52f, 0.70f, 0.88f};
    const int stems[] = {5, 8, 6, 9, 4};
    // The colours, positions and stem heights above share this index, so the three arrays must
    // keep the same length. Odd flowers stand 1.5% of the height lower, which breaks up the row.
    for (int i = 0; i < 5; ++i)
        PixelFlower(img, {w * xs[i], h * (0.60f + 0.015f * static_cast<float>(i % 2))}, px, stems[i],
                    petals[i], Hex(0xFFF7D6));
    Rng rng(0x6A7DE1);
    for (int i = 0; i < 18; ++i)
        Glow(img, {rng.Unit() * w, rng.Unit() * h * 0.55f}, 5 * s, Hex(0xFFFFFF), 0.7f);
    return img;
}

// ---- Star Hopper: a ringed planet and a small rocket in deep space.
void RingedPlanet(Image& img, Vec2 c, float r, float tilt, bool front) {
    // The ring is an ellipse seen at a slant, with half axes a and b. It is painted in two calls,
    // the far half before the planet and the near half after it, so the planet appears to pass
    // through.
    const float a = r * 1.75f, b = r * 0.42f, band = r * 0.11f;
    Fill(
        img,
        [=](Vec2 p) {
            const Vec2 q = Rotate(p, c, -tilt);
            // In the ring's own frame a positive q.y is the lower, nearer half. Pixels of the
            // other half get a huge distance and stay unpainted.
            if (front != (q.y > 0)) return 1e9f;
            // k is 1 on the ellipse, 0 at its centre and grows outward. Scaling k - 1 by b gives
            // pixels along the short axis; along the long axis the same step covers a / b, about
            // 4.2 times as much, so the band widens towards the tips like a ring in perspective.
            const float k = std::sqrt(q.x * q.x / (a * a) + q.y * q.y / (b * b));
            return std::fabs(k - 1.0f) * b - band * 0.5f;
        },
        [=](Vec2 p) {
            const Vec2 q = Rotate(p, c, -tilt);
            return Mix(Hex(0xFFD6A5), Hex(0xFF9EC7), Clamp01(0.5f + q.x / (2 * a)));
        },
        1, art::Around(c, a + band, img));
}

Image StarHopperScene(int w, int h, float s) {
    Image img(w, h);
    art::VerticalGradient(img, Hex(0x140F46), Hex(0x4A1668));
    // The star count follows the area, so the density looks alike at both scales: 160 stars at
    // scale 1, about 230 at the icon's 1.2.
    Stars(img, 0x57A2, static_cast<int>(160 * s * s), static_cast<float>(h), 1);
    const Vec2 pc{w * 0.64f, h * 0.28f};
    const float r = 118 * s;
    Glow(img, pc, r * 1.3f, Hex(0xFF7AB6), 0.35f);
    // This far half has to come before the planet's fill; the near half follows after it with the
    // same centre, radius and tilt.
    RingedPlanet(img, pc, r, -18, false);
    Fill(
        img, [=](Vec2 p) { return SdCircle(p, pc, r); },
        [=](Vec2 p) {
            const float t = Clamp01((p.y - (pc.y - r)) / (2 * r));
            Rgba c = Mix(Hex(0xFFB36B), Hex(0xE0487E), t);
            // Soft bands across the planet.
            const float band = 0.5f + 0.5f * std::sin((p.y - pc.y) / r * 9.0f + (p.x - pc.x) / r * 2.0f);
            c = Mix(c, Hex(0xFFE3B0), 0.16f * band);
            // Lit from the upper left.
            const float lit =
                Clamp01(1.0f - Length({p.x - (pc.x - r * 0.45f), p.y - (pc.y - r * 0.45f)}) / (r * 1.6f));
            // Squaring the light keeps the highlight tight: half way out it adds a quarter of its
            // full strength.
            return Mix(c, Hex(0xFFFFFF), 0.25f * lit * lit);
        },
        1, art::Around(pc, r, img));
    RingedPlanet(img, pc, r, -18, true);
    // The rocket, tilted up to the right, with its flame.
    const Vec2 rc{w * 0.30f, h * 0.52f};
    const float tilt = 35, L = 78 * s, W = 26 * s;
    // Moves a pixel into the rocket's frame, where the rocket stands upright at the origin with
    // its nose towards negative y. The parts below are all laid out there, so changing the tilt
    // turns them together.
    const auto local = [=](Vec2 p) { return Rotate(p, rc, -tilt); };
    // The flame's glow at the tail: the local point (0, 1.1 L) turned back into the picture.
    Glow(img, {rc.x - std::sin(tilt * kPi / 180) * L * 1.1f, rc.y + std::cos(tilt * kPi / 180) * L * 1.1f},
         26 * s, Hex(0xFFB347), 0.9f);
    // The flame goes first, because the body painted later reaches down to 0.62 L and hides the
    // flame's root at 0.55 L.
    Fill(
        img,
        [=](Vec2 p) {
            const Vec2 q = local(p);
            return SdPolygon(q, {{-W * 0.6f, L * 0.55f}, {W * 0.6f, L * 0.55f}, {0, L * 1.25f}});
        },
        Hex(0xFFC65C), art::Around(rc, L * 1.4f, img));
    // One fin is described and mirrored by the sign of x. Its inner edge, at 0.7 W, is covered by
    // the body.
    for (float side : {-1.0f, 1.0f})
        Fill(
            img,
            [=](Vec2 p) {
                const Vec2 q = local(p);
                return SdPolygon(
                    q,
                    {{side * W * 0.7f, L * 0.1f}, {side * W * 1.7f, L * 0.62f}, {side * W * 0.7f, L * 0.5f}});
            },
            Hex(0xE8475F), art::Around(rc, L * 1.4f, img));
    Fill(
        img,
        [=](Vec2 p) {
            return SdRoundBox(local(p), {0, 0}, {W, L * 0.62f}, W * 0.95f);
        },
        [=](Vec2 p) { return Mix(Hex(0xFFFFFF), Hex(0xC9D3F2), Clamp01(0.5f + local(p).x / (2 * W))); }, 1,
        art::Around(rc, L * 1.4f, img));
    Fill(
        img,
        [=](Vec2 p) {
            return SdCircle(local(p), {0, -L * 0.18f}, W * 0.5f);
        },
        Hex(0x47B8FF), art::Around(rc, L, img));
    Fill(
        img,
        [=](Vec2 p) {
            // The absolute value turns the window's disc into an outline 5 units wide at scale 1,
            // centred on the disc's edge. Painted after the window, it covers that edge.
            return std::fabs(SdCircle(local(p), {0, -L * 0.18f}, W * 0.5f)) - 2.5f * s;
        },
        Hex(0x2B3A78), art::Around(rc, L, img));
    return img;
}

// ---- Tiny Tides: a little sailing boat on layered waves under a warm sun.
float WaveY(float x, float base, float amp, float freq, float phase) {
    return base + amp * std::sin(x * freq + phase);
}

void Cloud(Image& img, Vec2 c, float s) {
    const Vec2 parts[] = {{0, 0}, {-38, 8}, {38, 10}, {-14, -16}, {18, -12}};
    const float rad[] = {30, 22, 24, 24, 22};
    Fill(
        img,
        [=](Vec2 p) {
            // The five discs are merged into one shape before painting. Filled one by one, the
            // slightly transparent white would build up and show where they overlap.
            float d = 1e9f;
            for (int i = 0; i < 5; ++i)
                d = std::fmin(d, SdCircle(p, {c.x + parts[i].x * s, c.y + parts[i].y * s}, rad[i] * s));
            return d;
        },
        Hex(0xFFFFFF, 0.92f), art::Around(c, 80 * s, img));
}

Image TinyTidesScene(int w, int h, float s) {
    Image img(w, h);
    art::VerticalGradient(img, Hex(0xFFD9A0), Hex(0x58B7F0));
    const Vec2 sun{w * 0.70f, h * 0.22f};
    Glow(img, sun, 110 * s, Hex(0xFFE7A3), 0.8f);
    Fill(
        img, [=](Vec2 p) { return SdCircle(p, sun, 58 * s); }, Hex(0xFFF1C9));
    Cloud(img, {w * 0.26f, h * 0.16f}, s);
    Cloud(img, {w * 0.86f, h * 0.36f}, 0.7f * s);
    // One full wave across the picture's width. The multiples of f below are thus numbers of
    // waves, and the sea keeps its pattern at both sizes.
    const float f = 2 * kPi / w;
    Fill(
        img, [=](Vec2 p) { return WaveY(p.x, h * 0.46f, 12 * s, f * 1.5f, 0.4f) - p.y; }, Hex(0x3C9BE0));
    // The boat rides the middle wave.
    const float bx = w * 0.42f, by = WaveY(bx, h * 0.53f, 16 * s, f * 2.0f, 1.1f);
    Fill(
        img,
        [=](Vec2 p) {
            return SdSegment(p, {bx, by - 8 * s}, {bx, by - 150 * s}) - 3.5f * s;
        },
        Hex(0x6B3F2A));
    Fill(
        img,
        [=](Vec2 p) {
            return SdPolygon(
                p, {{bx + 6 * s, by - 146 * s}, {bx + 6 * s, by - 28 * s}, {bx + 86 * s, by - 28 * s}});
        },
        Hex(0xFFFFFF));
    Fill(
        img,
        [=](Vec2 p) {
            return SdPolygon(
                p, {{bx - 6 * s, by - 120 * s}, {bx - 6 * s, by - 30 * s}, {bx - 58 * s, by - 30 * s}});
        },
        Hex(0xFFE2E2));
    Fill(
        img,
        [=](Vec2 p) {
            // The hull's bottom lies 12 units below the water line, and the wave filled next
            // covers it. That is why the boat is painted between the far and the middle wave.
            return SdPolygon(p, {{bx - 80 * s, by - 22 * s},
                                 {bx + 96 * s, by - 22 * s},
                                 {bx + 66 * s, by + 12 * s},
                                 {bx - 56 * s, by + 12 * s}});
        },
        Hex(0xE8505B));
    Fill(
        img, [=](Vec2 p) { return WaveY(p.x, h * 0.53f, 16 * s, f * 2.0f, 1.1f) - p.y; },
        Hex(0x2A7FCC, 0.96f));
    // The foam line below repeats this curve, so a change to one needs the same change in the
    // other.
    Fill(
        img, [=](Vec2 p) { return WaveY(p.x, h * 0.60f, 18 * s, f * 2.5f, 2.3f) - p.y; }, Hex(0x1C63AE));
    // Foam on the crests.
    Fill(
        img,
        [=](Vec2 p) { return std::fabs(WaveY(p.x, h * 0.60f, 18 * s, f * 2.5f, 2.3f) - p.y) - 2.0f * s; },
        Hex(0xFFFFFF, 0.55f));
    return img;
}

// ---- Candy Stack: a tower of sweet blocks with sprinkles.
Image CandyStackScene(int w, int h, float s) {
    Image img(w, h);
    art::VerticalGradient(img, Hex(0xFFD3A8), Hex(0xF2628F));
    Rng rng(0xCA4D1);
    const Rgba sprinkle[] = {Hex(0xFFFFFF), Hex(0x7CE0C3), Hex(0xFFE066), Hex(0x9E7BFF)};
    for (int i = 0; i < 46; ++i) {
        const Vec2 c{rng.Unit() * w, rng.Unit() * h * 0.6f};
        // Half a turn covers all directions, since a stroke looks the same when reversed. l is
        // half the stroke's length, measured from its middle.
        const float a = rng.Unit() * kPi, l = 9 * s;
        const Vec2 d{std::cos(a) * l, std::sin(a) * l};
        Fill(
            img,
            [=](Vec2 p) {
                return SdSegment(p, {c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}) - 3.2f * s;
            },
            sprinkle[i % 4], art::Around(c, 14 * s, img));
    }
    const Rgba blocks[] = {Hex(0x4FD1C5), Hex(0xFFD166), Hex(0xA78BFA), Hex(0xFF6B8B), Hex(0x6EC8FF)};
    const float bw[] = {290, 250, 230, 200, 170}, off[] = {0, 22, -18, 14, -8};
    // y is the bottom edge of the next block, and the tower grows upward from here. A block takes
    // 76 units plus a gap of 6, so on the banner y runs 576, 494, 412, 330, 248 and ends at 166,
    // where the closing glow goes, just above the top block.
    float y = h * 0.64f;
    for (int i = 0; i < 5; ++i) {
        const float hw = bw[i] * 0.5f * s, hh = 38 * s;
        const Vec2 c{w / 2.0f + off[i] * s, y - hh};
        Fill(
            img,
            [=](Vec2 p) {
                // The same shape, 8 units lower and mostly transparent, serves as a shadow on the
                // block underneath, which is already painted.
                return SdRoundBox(p, {c.x, c.y + 8 * s}, {hw, hh}, 18 * s);
            },
            Hex(0x7A1F45, 0.28f), art::Around(c, hw + 20 * s, img));
        Fill(
            img,
            [=](Vec2 p) {
                return SdRoundBox(p, c, {hw, hh}, 18 * s);
            },
            [=](Vec2 p) {
                const float t = Clamp01((p.y - (c.y - hh)) / (2 * hh));
                return Mix(Mix(blocks[i], Hex(0xFFFFFF), 0.35f), Mix(blocks[i], Hex(0x000000), 0.12f), t);
            },
            1, art::Around(c, hw + 4, img));
        // Icing drips along the top edge.
        Fill(
            img,
            [=](Vec2 p) {
                const float edge = c.y - hh * 0.35f + 6 * s * std::sin((p.x - c.x) / (hw)*9.0f);
                // The maximum keeps only what lies both inside the slightly shrunken block and
                // above the wavy edge. The wave is measured against the block's half width, so
                // wide and narrow blocks get the same number of drips, nearly three.
                return std::fmax(SdRoundBox(p, c, {hw - 3, hh - 3}, 15 * s), p.y - edge);
            },
            Hex(0xFFFFFF, 0.55f), art::Around(c, hw + 4, img));
        y -= 2 * hh + 6 * s;
    }
    Glow(img, {w / 2.0f, y}, 50 * s, Hex(0xFFFFFF), 0.55f);
    return img;
}

// ---- Night Lanterns: glowing paper lanterns rising over dark hills.
void Lantern(Image& img, Vec2 c, float r) {
    // The halo is painted before the paper so that it shines from behind; the dark caps come last
    // and cover the body's upper and lower edges.
    Glow(img, c, r * 2.6f, Hex(0xFFB347), 0.55f);
    Fill(
        img,
        [=](Vec2 p) {
            return SdRoundBox(p, c, {r * 0.78f, r}, r * 0.55f);
        },
        [=](Vec2 p) {
            const float t = Clamp01((p.y - (c.y - r)) / (2 * r));
            // The offset is divided by r, so the bright core fades out one radius from its centre,
            // whatever the lantern's size. That centre is a little below the middle, like a flame
            // in the lower part.
            const float core = Clamp01(1.0f - Length({(p.x - c.x) / r, (p.y - c.y - r * 0.2f) / r}));
            return Mix(Mix(Hex(0xFFE08A), Hex(0xFF7A3D), t), Hex(0xFFF6D8), core * 0.7f);
        },
        1, art::Around(c, r * 1.2f, img));
    Fill(
        img,
        [=](Vec2 p) {
            return SdRoundBox(p, {c.x, c.y - r * 1.02f}, {r * 0.42f, r * 0.12f}, r * 0.06f);
        },
        Hex(0x5B2A1E), art::Around(c, r * 1.3f, img));
    Fill(
        img,
        [=](Vec2 p) {
            return SdRoundBox(p, {c.x, c.y + r * 1.02f}, {r * 0.36f, r * 0.10f}, r * 0.05f);
        },
        Hex(0x5B2A1E), art::Around(c, r * 1.3f, img));
}

Image NightLanternsScene(int w, int h, float s) {
    Image img(w, h);
    art::VerticalGradient(img, Hex(0x0B1030), Hex(0x3A1D5C));
    // Stars reach down to 60% of the height, lower than the far ridge; the hills filled next hide
    // those that fall behind them.
    Stars(img, 0x1A27, static_cast<int>(90 * s * s), h * 0.6f, 0.8f);
    Fill(
        img, [&](Vec2 p) { return (h * 0.56f + 30 * s * std::sin(p.x / w * 4.2f + 0.5f)) - p.y; },
        Hex(0x221640));
    Fill(
        img, [&](Vec2 p) { return (h * 0.62f + 22 * s * std::sin(p.x / w * 6.0f + 2.0f)) - p.y; },
        Hex(0x150E2B));
    const Vec2 at[] = {{0.25f, 0.30f}, {0.62f, 0.18f}, {0.78f, 0.42f},
                       {0.44f, 0.48f}, {0.15f, 0.55f}, {0.86f, 0.12f}};
    const float rr[] = {52, 40, 46, 34, 26, 22};
    // Positions are fractions of the picture and radii are in scaled units; the two arrays are
    // matched by index.
    for (int i = 0; i < 6; ++i) Lantern(img, {at[i].x * w, at[i].y * h}, rr[i] * s);
    return img;
}

// One promoted app. `file` is the stem of both output names, and `scene` takes a width, a height
// and the scale for object sizes.
struct App {
    const char* file;
    const char* title;
    const char* tagline;
    Image (*scene)(int, int, float);
    unsigned band;  // the caption band's colour
    // Where the icon's crop of the scene is centred (fractions of the banner).
    float iconX, iconY;
};

// The order matters: the writer takes the second entry's banner for the sharing picture.
const App kApps[] = {
    {"pixel_garden", "Pixel Garden", "Grow a garden, one pixel at a time", PixelGardenScene, 0x0E3B2E, 0.5f,
     0.42f},
    {"star_hopper", "Star Hopper", "Hop from planet to planet", StarHopperScene, 0x1B0B3A, 0.58f, 0.32f},
    {"tiny_tides", "Tiny Tides", "Sail the calmest sea", TinyTidesScene, 0x0D3C73, 0.45f, 0.40f},
    {"candy_stack", "Candy Stack", "Stack it high, keep it sweet", CandyStackScene, 0x7A1F45, 0.5f, 0.42f},
    {"night_lanterns", "Night Lanterns", "Light up the night sky", NightLanternsScene, 0x120A26, 0.45f,
     0.33f},
};

Image Banner(const App& a) {
    Image img = a.scene(kBannerW, kBannerH, 1.0f);
    Caption(img, a.title, a.tagline, Hex(a.band));
    // Rounding comes after the caption, so the dark band is trimmed along with the scene.
    art::RoundCorners(img, 36);
    return img;
}

// The icon is the scene painted small (its square middle), with a soft inner light.
Image Icon(const App& a) {
    const int big = kIcon * 3;
    // The scene keeps the banner's 2:3 shape at 576 x 864. Matching the width alone would give a
    // scale of 0.96; the factor 1.25 raises it to 1.2, so objects look a quarter larger and stay
    // readable when small. Starting with 3.0f keeps the division in floating point.
    const Image scene = a.scene(big, big * 3 / 2, 3.0f * kIcon / kBannerW * 1.25f);
    Image crop(big, big);
    // Finds the crop's top left corner from its centre. For Star Hopper, 0.58 * 576 - 288 gives 46
    // and 0.32 * 864 - 288 gives -11 after truncation towards zero.
    const int ox = static_cast<int>(a.iconX * big - big / 2.0f),
              oy = static_cast<int>(a.iconY * big * 1.5f - big / 2.0f);
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            // The crop may hang over the scene's border, so coordinates are clamped and the edge
            // pixels repeat. With an offset of -11, the first eleven rows all copy row 0.
            const int sx = std::min(std::max(x + ox, 0), scene.Width() - 1);
            const int sy = std::min(std::max(y + oy, 0), scene.Height() - 1);
            crop.At(x, y) = scene.At(sx, sy);
        }
    Image icon(kIcon, kIcon);
    // Working at three times the final size and shrinking here, from 576 to 192 px, smooths the
    // edges.
    icon.Blit(crop, 0, 0, 3);
    art::RoundCorners(icon, 44);
    return icon;
}

bool SavePng(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WritePromoArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path promo = fs::path(outDir) / "promo";
    const fs::path share = fs::path(outDir) / "share";
    std::error_code ec;
    // The error_code overload keeps this from throwing; a folder that cannot be made shows up as a
    // failed save below.
    fs::create_directories(promo, ec);
    fs::create_directories(share, ec);
    std::vector<Image> banners;
    for (const App& a : kApps) {
        // Finished banners are kept so that the card below can use one without painting it again.
        banners.push_back(Banner(a));
        if (!SavePng(banners.back(), promo / (std::string(a.file) + "_banner.png"))) return false;
        if (!SavePng(Icon(a), promo / (std::string(a.file) + "_icon.png"))) return false;
    }
    // The rate panel's picture: one of the banners on a square card with a glow.
    Image card(1080, 1080);
    art::VerticalGradient(card, Hex(0x24124F), Hex(0x0E0A24));
    Stars(card, 0x5A4E, 120, 1080, 0.6f);
    Glow(card, {540, 540}, 380, Hex(0xB57CFF), 0.45f);
    // Centres the Star Hopper banner: (1080 - 600) / 2 = 240 and (1080 - 900) / 2 = 90.
    card.Blit(banners[1], 240, 90);
    if (!art::SaveJpg(card, (share / "ImageToShare.jpg").string(), 90)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", (share / "ImageToShare.jpg").string().c_str());
        return false;
    }
    return true;
}

}  // namespace tvgen
