/*
 * Paints the game's sprites pixel by pixel and writes them as PNG files with two JSON
 * descriptions, and can lay the saved files out on one contact sheet. Most painters measure a
 * signed distance from the pixel centre to a shape and turn it into alpha, which gives smooth
 * edges. WriteSprites paints and saves each image, collecting sizes as it goes, and writes the
 * JSON only after every image has been saved. WritePreview reads the PNGs back from disk, so it
 * has to run after WriteSprites.
 */
#include "Sprites.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Image.h"
#include "Rng.h"
#include "Shapes.h"

namespace tvgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Ball geometry. The game sizes the collider from the texture width, so the glow is kept
// narrow: the bright body fills most of the texture.
constexpr int kBallSize = 128;
// The texture's half width is 64, so 18 pixels remain around the body for the glow. The value is
// also exported to sprites.json.
constexpr float kBallCoreRadius = 46.0f;

// The name becomes part of the file name, as in ball_red.png, which WriteSprites writes and
// WritePreview reads. The colour is also listed in sprites.json.
struct BallColour {
    const char* name;
    Rgba colour;
};

// One entry per health level, lowest first: the ball warms up as it weakens.
const BallColour kBallColours[] = {
    {"red", {1.00f, 0.24f, 0.26f, 1}},   {"orange", {1.00f, 0.55f, 0.16f, 1}},
    {"yellow", {1.00f, 0.88f, 0.22f, 1}}, {"green", {0.35f, 1.00f, 0.45f, 1}},
    {"cyan", {0.25f, 0.88f, 1.00f, 1}},   {"white", {0.90f, 0.95f, 1.00f, 1}},
};

// Pixel 0 covers 0 to 1, so its centre is 0.5. In a 128 pixel image the centres 63.5 and 64.5 then
// lie evenly around the middle at 64, which keeps shapes symmetric.
Vec2 PixelCentre(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

// Composes each pixel from two layers, an opaque disc and a glow behind it. The disc's colour is
// built up in steps and its alpha is set at the end.
Image PaintBall(Rgba colour) {
    Image img(kBallSize, kBallSize);
    const Vec2 c{kBallSize / 2.0f, kBallSize / 2.0f};
    const float edge = kBallSize / 2.0f;
    for (int y = 0; y < kBallSize; ++y) {
        for (int x = 0; x < kBallSize; ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float r = Length({p.x - c.x, p.y - c.y});
            // Body: white-hot core fading into the level colour, with a soft highlight up-left.
            const float body = Coverage(r - kBallCoreRadius);
            // Pure white up to 4.6 pixels from the centre, then a blend that reaches 85 percent of
            // the level colour at the body's edge.
            const float t = SmoothStep(0.10f * kBallCoreRadius, 1.0f * kBallCoreRadius, r);
            Rgba bodyCol = Mix({1, 1, 1, 1}, colour, t * 0.85f);
            // A gaussian spot centred 14 pixels left and 16 pixels above the middle; at its peak
            // it moves the colour 35 percent towards white.
            const float hl = std::exp(-(std::pow(p.x - c.x + 14, 2.0f) + std::pow(p.y - c.y + 16, 2.0f)) / 300.0f);
            bodyCol = Mix(bodyCol, {1, 1, 1, 1}, 0.35f * hl);
            // A slightly deeper rim gives the disc an edge against its own glow.
            const float rim = SmoothStep(kBallCoreRadius - 6, kBallCoreRadius, r);
            // Over the last 6 pixels the colour moves up to halfway towards a version 15 percent
            // darker.
            bodyCol = Mix(bodyCol, {colour.r * 0.85f, colour.g * 0.85f, colour.b * 0.85f, 1}, rim * 0.5f);
            // Set after the mixes, so the edge coverage replaces whatever alpha they produced.
            bodyCol.a = body;
            // Glow: gaussian falloff outside the body, forced to zero before the texture edge.
            const float out = std::fmax(r - kBallCoreRadius, 0.0f);
            // Full strength up to radius 56 and zero from 63. The outermost pixel centres are at
            // least 63.5 from the middle, so the border is fully transparent and the glow shows no
            // square cut.
            const float window = 1.0f - SmoothStep(edge - 8, edge - 1, r);
            // The gaussian has a width of 7 pixels: 10 pixels outside the body the alpha is 0.6 *
            // exp(-100 / 98), about 0.22.
            const float glowA = 0.6f * std::exp(-(out * out) / (2.0f * 7.0f * 7.0f)) * window;
            const Rgba glow{colour.r, colour.g, colour.b, glowA};
            // Edge pixels of the body are partly transparent, so they blend into the glow instead
            // of leaving a gap.
            img.At(x, y) = Over(bodyCol, glow);
        }
    }
    return img;
}

// Star shading: each arm is split along its ridge into a lit and a shaded half.
Image PaintStar(int size, float outer, bool glowOnly) {
    Image img(size, size);
    // The top tip reaches the full radius, but the two lower tips reach only about 0.81 of it
    // downwards. Moving the centre down, 3.4 pixels for a radius of 56, balances part of that.
    const Vec2 c{size / 2.0f, size / 2.0f + outer * 0.06f};
    constexpr float kRound = 4.0f;
    // The polygon is drawn smaller by kRound, and subtracting kRound from the distance below grows
    // it back with rounded tips. Changing only one of the two would alter the star's size.
    const auto poly = StarPolygon(c, outer - kRound, (outer - kRound) * 0.47f);
    const Rgba gold{1.00f, 0.78f, 0.16f, 1};
    const Rgba light{1.00f, 0.95f, 0.62f, 1};
    const Rgba deep{0.93f, 0.55f, 0.06f, 1};
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float d = SdPolygon(p, poly) - kRound;
            if (glowOnly) {
                // Measured from the texture's centre, not the shifted star centre, so that the
                // fade reaches zero before all four borders.
                const float r = Length({p.x - half, p.y - half});
                const float window = 1.0f - SmoothStep(half - 10, half - 1, r);
                // Brightest inside the star shape, falling off softly outside it.
                const float a = 0.5f * std::exp(-std::fmax(d, 0.0f) / 10.0f) * window;
                // The gold is stored even where alpha is zero; only the alpha varies across the
                // glow.
                img.At(x, y) = {1.0f, 0.80f, 0.22f, a};
                continue;
            }
            const float cover = Coverage(d);
            if (cover <= 0) continue;
            // The angle runs from -pi/2 to 3pi/2 and grows clockwise on screen, because y points
            // down.
            const float ang = std::atan2(p.y - c.y, p.x - c.x) + kPi / 2;  // 0 at the top tip
            const float sector = 2 * kPi / 5;
            // fmod keeps the sign of its input, so ten sectors are added first to make it
            // positive. An angle of -18 degrees becomes 702, then 54 within the 72 degree sector,
            // and the next line turns that back into -18.
            float local = std::fmod(ang + sector * 10.0f, sector);
            if (local > sector / 2) local -= sector;  // -sector/2..sector/2 around a tip
            const float rp = Length({p.x - c.x, p.y - c.y});
            // Light comes from the upper left. Each half-arm gets one shade; the seams along
            // the ridges and the valleys are blended over about a pixel so they stay smooth.
            auto shadeOf = [&](float tipAng, bool leftHalf) {
                // Compares the arm's direction with -135 degrees, which is up and to the left when
                // y points down.
                const float facing = std::cos(tipAng - (-kPi * 0.75f));
                // Positive results lean to the light gold, negative ones to the deep gold. For the
                // top arm facing is about 0.71, giving roughly 0.49 on the left half and -0.31 on
                // the right.
                return (leftHalf ? 0.55f : -0.35f) * (0.6f + 0.4f * facing);
            };
            // Removing the offset within the sector and the quarter turn leaves the direction of
            // the nearest tip, the same for every pixel of an arm.
            const float tipAng = ang - local - kPi / 2;
            // rp * sin(local) is the signed distance in pixels from the ridge line, negative on
            // the left half, so the seam has the same width at any radius.
            const float ridge = SmoothStep(-0.8f, 0.8f, rp * std::sin(local));
            float lit = shadeOf(tipAng, true) * (1 - ridge) + shadeOf(tipAng, false) * ridge;
            // Distance to the line between two arms, half a sector (36 degrees) away from the tip.
            const float valleyDist = rp * std::sin(sector / 2 - std::fabs(local));
            // Exactly on the valley line the weight is 0.5, so both sides arrive at the same
            // average and the seam has no step. It fades out within 1.6 pixels.
            const float nearValley = 0.5f * (1.0f - SmoothStep(0.0f, 1.6f, valleyDist));
            // The half across the valley always has the opposite handedness: past the right half
            // of one arm comes the left half of the next.
            const float neighbour = local > 0 ? shadeOf(tipAng + sector, true) : shadeOf(tipAng - sector, false);
            lit = lit * (1 - nearValley) + neighbour * nearValley;
            Rgba col = lit > 0 ? Mix(gold, light, lit) : Mix(gold, deep, -lit);
            const float r = rp / outer;
            // A glow on the star's middle, gone at 35 percent of the outer radius.
            col = Mix(col, light, 0.45f * (1.0f - SmoothStep(0.0f, 0.35f, r)));
            // Thin warm outline so the star reads on any background.
            col = Mix(col, {0.80f, 0.42f, 0.04f, 1}, 0.7f * SmoothStep(-2.5f, -0.5f, d));
            col.a = cover;
            img.At(x, y) = col;
        }
    }
    return img;
}

// Painting and dash.json both take their numbers from here, so the exported margins match the
// pixels. The defaults leave a stroke 24 pixels thick, from x = 8 to x = 120.
struct DashMetrics {
    int width = 128, height = 40;
    int left = 8, right = 8, top = 8, bottom = 8;
    float pixelsPerUnit = 100.0f;
};

Image PaintDash(const DashMetrics& m) {
    Image img(m.width, m.height);
    // Half the stroke's thickness, also used as the radius of the round ends. With the defaults it
    // is 12, so the segment's end points lie at x = 20 and x = 108.
    const float radius = (m.height - m.top - m.bottom) / 2.0f;
    const float cy = m.top + radius;
    const Vec2 a{m.left + radius, cy};
    const Vec2 b{static_cast<float>(m.width - m.right) - radius, cy};
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float d = SdSegment(p, a, b) - radius;
            const float cover = Coverage(d);
            if (cover <= 0) continue;
            // A faint rounded shading across the stroke; stays near white so it tints well.
            const float v = std::fabs(p.y - cy) / radius;
            // Falls from 1 on the centre line to 0.88 at the edge, with the square keeping the
            // middle flat.
            const float shade = 1.0f - 0.12f * v * v;
            img.At(x, y) = {shade, shade, shade, cover};
        }
    }
    return img;
}

Image PaintSquare(int size, float radius) {
    Image img(size, size);
    const Vec2 c{size / 2.0f, size / 2.0f};
    // Leaves one transparent pixel on each side for the smooth edge. The border of 13 in
    // sprites.json is this pixel plus the radius of 12 passed by WriteSprites, so all three must
    // change together.
    const float h = size / 2.0f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = SdRoundBox(PixelCentre(x, y), c, {h, h}, radius);
            const float cover = Coverage(d);
            if (cover > 0) img.At(x, y) = {1, 1, 1, cover};
        }
    }
    return img;
}

// The result is grey, so a tint can give it its colour while the shading remains.
Image PaintSpike(int size) {
    Image img(size, size);
    const float m = 3.0f;
    const std::vector<Vec2> tri{{size / 2.0f, m}, {size - m, size - m}, {m, size - m}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float d = SdPolygon(p, tri);
            const float cover = Coverage(d);
            if (cover <= 0) continue;
            // Two faces meeting at a ridge down the middle, lit from the left.
            const float side = (p.x - size / 2.0f) / (size / 2.0f);
            // Brightness jumps at the ridge from 0.98 on the left to 0.74 on the right, and the
            // faces drift to 0.92 and 0.80 towards the sides. The jump is what makes the edge
            // visible.
            float v = side < 0 ? 0.98f - 0.06f * (-side) : 0.74f + 0.06f * side;
            // Darkens towards the base by up to 8 percent.
            v *= 0.92f + 0.08f * (1.0f - p.y / size);
            // Darkens the outline by up to 25 percent over the last two pixels inside the edge.
            v = v * (1.0f - 0.25f * SmoothStep(-2.0f, -0.4f, d)) + 0.0f;
            img.At(x, y) = {v, v, v, cover};
        }
    }
    return img;
}

Image PaintRing(int size, float radius, float thickness) {
    Image img(size, size);
    const Vec2 c{size / 2.0f, size / 2.0f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Taking the absolute distance to the circle turns it into a band. Radius 26 and
            // thickness 6 fill the range from 23 to 29, inside the half width of 32.
            const float d = std::fabs(SdCircle(PixelCentre(x, y), c, radius)) - thickness / 2;
            const float cover = Coverage(d);
            if (cover > 0) img.At(x, y) = {1, 1, 1, cover};
        }
    }
    return img;
}

// A solid, anti-aliased disc: the fill of a pickup or an indicator, under its number.
Image PaintDisc(int size, float radius) {
    Image img(size, size);
    const Vec2 c{size / 2.0f, size / 2.0f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float cover = Coverage(SdCircle(PixelCentre(x, y), c, radius));
            if (cover > 0) img.At(x, y) = {1, 1, 1, cover};
        }
    }
    return img;
}

Image PaintParticle(int size) {
    Image img(size, size);
    const float h = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float r = Length({p.x - h, p.y - h}) / h;
            // The gaussian alone would still be about 0.08 at 80 percent of the radius and would
            // end in a visible rim; the second factor takes it to zero at the texture edge.
            const float a = std::exp(-r * r * 4.0f) * (1.0f - SmoothStep(0.8f, 1.0f, r));
            img.At(x, y) = {1, 1, 1, a};
        }
    }
    return img;
}

Image PaintBackground(int w, int h) {
    Image img(w, h);
    const Rgba top{0.075f, 0.090f, 0.165f, 1};
    const Rgba bottom{0.030f, 0.036f, 0.075f, 1};
    // All randomness comes from this one sequence: first one draw per pixel, then the dots.
    // Changing the size, or adding a draw anywhere, changes everything painted after it.
    Rng rng(0x70A7E1);
    for (int y = 0; y < h; ++y) {
        // Needs a height of at least 2, since h - 1 is the divisor.
        const float t = static_cast<float>(y) / (h - 1);
        const Rgba row = Mix(top, bottom, SmoothStep(0.0f, 1.0f, t));
        for (int x = 0; x < w; ++x) {
            // Soft vignette plus film-grain noise, both far below what draws the eye.
            const float dx = (x - w / 2.0f) / w;
            // dx reaches 0.5 at the sides, so the darkening there is at most 17.5 percent.
            const float vig = 1.0f - 0.35f * dx * dx * 4.0f * 0.5f;
            // One value is shared by the three channels, so the grain changes brightness rather
            // than hue. The darkest possible red, 0.030 * 0.825 - 0.006, is still about 0.019,
            // above zero.
            const float n = rng.Signed() * 0.006f;
            img.At(x, y) = {row.r * vig + n, row.g * vig + n, row.b * vig + n, 1};
        }
    }
    // Faint dust of dots.
    for (int i = 0; i < 260; ++i) {
        // Braces evaluate their values from left to right, so the order of the draws is fixed;
        // function arguments would not guarantee that. The colour below relies on the same rule.
        const Vec2 c{rng.Unit() * w, rng.Unit() * h};
        // The product of two draws favours small values: the radius ranges from 0.6 to 2.2 but
        // averages about 1. The alpha is spread the same way.
        const float r = 0.6f + rng.Unit() * rng.Unit() * 1.6f;
        const float alpha = 0.06f + rng.Unit() * rng.Unit() * 0.22f;
        const Rgba col{0.70f + 0.2f * rng.Unit(), 0.80f + 0.1f * rng.Unit(), 1.0f, 1};
        // Only a small box around the dot is visited, with a margin of 2 pixels for the soft edge.
        for (int y = static_cast<int>(c.y - r - 2); y <= static_cast<int>(c.y + r + 2); ++y) {
            for (int x = static_cast<int>(c.x - r - 2); x <= static_cast<int>(c.x + r + 2); ++x) {
                // Dots near a border are cut off, not moved inwards.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const float cover = Coverage(SdCircle(PixelCentre(x, y), c, r)) * alpha;
                if (cover > 0) img.At(x, y) = Over({col.r, col.g, col.b, cover}, img.At(x, y));
            }
        }
    }
    return img;
}

// Painted at full size, stored at half: the game scales it once into a screen-sized
// copy, and a quarter of the pixels decodes in a quarter of the time at start-up.
Image HalfSize(const Image& full) {
    // Integer division drops the last row or column of an odd size; the 540 by 960 background
    // gives exactly 270 by 480.
    Image half(full.Width() / 2, full.Height() / 2);
    half.Blit(full, 0, 0, 2);
    return half;
}

// Records the size under the bare file name, and only after the file was written. Two sprites with
// the same name would share one entry.
bool Save(const Image& img, const std::filesystem::path& path, nlohmann::json& list) {
    if (!img.SavePng(path.string())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    list[path.filename().string()] = {{"width", img.Width()}, {"height", img.Height()}};
    return true;
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::json& j) {
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

}  // namespace

bool WriteSprites(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites";
    std::error_code ec;
    // As only the saves report failure, a directory that could not be created is noticed at the
    // first image.
    fs::create_directories(dir, ec);
    nlohmann::json files = nlohmann::json::object();
    nlohmann::json balls = nlohmann::json::array();
    for (const auto& b : kBallColours) {
        const std::string name = std::string("ball_") + b.name + ".png";
        if (!Save(PaintBall(b.colour), dir / name, files)) return false;
        // The array keeps the order of kBallColours, which is what makes the index a health level.
        balls.push_back({{"name", b.name}, {"file", name}, {"color", {b.colour.r, b.colour.g, b.colour.b}}});
    }
    const DashMetrics dash;
    // The chain stops at the first failed save, so later images are not painted and neither JSON
    // file is written.
    const bool ok = Save(PaintStar(128, 56, false), dir / "star.png", files) &&
                    Save(PaintStar(128, 44, true), dir / "star_glow.png", files) &&
                    Save(PaintDash(dash), dir / "dash.png", files) &&
                    Save(PaintSquare(64, 12), dir / "square.png", files) &&
                    Save(PaintSpike(64), dir / "spike.png", files) &&
                    Save(PaintRing(64, 26, 6), dir / "ring.png", files) &&
                    Save(HalfSize(PaintBackground(540, 960)), dir / "background.png", files) &&
                    Save(Image(16, 16, {1, 1, 1, 1}), dir / "white.png", files) &&
                    Save(PaintParticle(32), dir / "particle.png", files) &&
                    Save(PaintDisc(64, 30), dir / "disc.png", files);
    if (!ok) return false;

    const nlohmann::json dashJson = {{"file", "dash.png"},           {"pixelWidth", dash.width},
                                     {"pixelHeight", dash.height},   {"leftMargingPx", dash.left},
                                     {"rightMarginPx", dash.right},  {"topMarginPx", dash.top},
                                     {"bottomMarginPx", dash.bottom}, {"pixelsPerUnit", dash.pixelsPerUnit}};
    const nlohmann::json sprites = {
        {"files", files},
        // Health level h uses balls[h - 1].
        {"balls", balls},
        {"ballCoreRadiusPx", kBallCoreRadius},
        // Nine-slice border of square.png: corner radius plus the one-pixel margin.
        {"squareBorderPx", 13},
    };
    // sprites.json is written only if dash.json succeeded.
    return WriteJson(dir / "dash.json", dashJson) && WriteJson(dir / "sprites.json", sprites);
}

bool WritePreview(const std::string& outDir, const std::string& previewPath) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites";
    auto load = [&](const char* name, Image& img) {
        if (Image::LoadPng((dir / name).string(), img)) return true;
        std::fprintf(stderr, "assetgen: cannot read %s\n", (dir / name).string().c_str());
        return false;
    };
    Image canvas(1100, 700, {0.05f, 0.06f, 0.11f, 1});
    Image bg;
    if (!load("background.png", bg)) return false;
    // The background is 270 pixels wide, so it ends 10 pixels before the right border of the
    // canvas.
    canvas.Blit(bg, 1100 - 280, 10);
    int x = 10;
    for (const auto& b : kBallColours) {
        Image ball;
        if (!load((std::string("ball_") + b.name + ".png").c_str(), ball)) return false;
        canvas.Blit(ball, x, 10);
        // The 128 pixel ball plus a gap of 4.
        x += 132;
    }
    Image star, glow, dash, square, spike, ring, particle, white;
    if (!load("star.png", star) || !load("star_glow.png", glow) || !load("dash.png", dash) ||
        !load("square.png", square) || !load("spike.png", spike) || !load("ring.png", ring) ||
        !load("particle.png", particle) || !load("white.png", white)) {
        return false;
    }
    // The glow goes first so that the star covers it; both textures are 128 pixels wide, so the
    // same position lines them up.
    canvas.Blit(glow, 10, 150);
    canvas.Blit(star, 10, 150);
    canvas.Blit(star, 150, 150);
    canvas.Blit(glow, 290, 150);
    const Rgba tints[] = {{1, 1, 1, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.4f, 0.5f, 1}, {0.5f, 1, 0.5f, 1}};
    // The dashes form a grid of two by two, with i % 2 as the column and i / 2 as the row; the
    // other sprites stand in rows.
    for (int i = 0; i < 4; ++i) {
        canvas.Blit(dash, 430 + (i % 2) * 140, 160 + (i / 2) * 50, 1, tints[i]);
        canvas.Blit(square, 10 + i * 72, 300, 1, tints[i]);
        canvas.Blit(spike, 310 + i * 72, 300, 1, tints[i]);
        canvas.Blit(ring, 10 + i * 72, 380, 1, tints[i]);
        canvas.Blit(particle, 310 + i * 40, 390, 1, tints[i]);
        canvas.Blit(white, 480 + i * 24, 400, 1, tints[i]);
    }
    // A ball inside a tinted ring and on top of a dash, as they meet in play.
    canvas.Blit(dash, 20, 470);
    canvas.Blit(dash, 140, 470);
    Image ball;
    if (!load("ball_cyan.png", ball)) return false;
    canvas.Blit(ball, 110, 400);
    // Enlarged ball and star (2x nearest) to judge the anti-aliasing.
    Image zoom(256, 256);
    // Halving the index copies each star pixel into a two by two block. The size of 256 relies on
    // star.png being 128 pixels wide and high.
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) zoom.At(i, j) = star.At(i / 2, j / 2);
    canvas.Blit(zoom, 540, 420);
    if (!canvas.SavePng(previewPath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", previewPath.c_str());
        return false;
    }
    return true;
}

}  // namespace tvgen
