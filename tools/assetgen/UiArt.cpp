/*
 * Draws the interface shapes and icons as PNG files and writes ui.json to describe them. A shape
 * is a function from a point to its signed distance from the edge, negative inside; small helpers
 * join, cut and outline such distances, and PaintShape samples the result at pixel centres to get
 * alpha. WriteUiArt creates the folder, saves the basic shapes, then the icons from kIcons and
 * PanelIcons, collecting their names as it goes. The metadata comes last, so it is written only
 * after the images have been saved; a failure returns early and leaves earlier files in place.
 */
#include "UiArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "Image.h"
#include "PanelIcons.h"
#include "Shapes.h"

namespace tvgen {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 96;  // icons are drawn on a 96 px grid

using Sdf = std::function<float(Vec2)>;

Vec2 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

/// White shape, alpha from the signed distance.
Image PaintShape(int w, int h, const Sdf& sd) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = Coverage(sd(Centre(x, y)));
            // Pixels without coverage keep whatever the Image constructor gave them.
            if (c > 0) img.At(x, y) = {1, 1, 1, c};
        }
    return img;
}

// The smaller distance wins, so a point is inside the result when it is inside either shape.
float Union(float a, float b) {
    return std::fmin(a, b);
}
// Negating b swaps its inside and outside. A point 3 px inside a and 2 px inside b gives max(-3,
// 2) = 2, which is outside.
float Cut(float a, float b) {
    return std::fmax(a, -b);
}  // a without b
// Centres a band on the old edge, so its full width is twice halfWidth and half of it lies outside
// the original shape.
float Stroke(float d, float halfWidth) {
    return std::fabs(d) - halfWidth;
}
float Seg(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    return SdSegment(p, a, b) - halfWidth;
}
float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
    return SdRoundBox(p, c, half, r);
}
float Disc(Vec2 p, Vec2 c, float r) {
    return SdCircle(p, c, r);
}

/// A ring arc around c of radius r, kept within `spread` radians either side of `facing`.
float Arc(Vec2 p, Vec2 c, float r, float halfWidth, float facing, float spread) {
    const float a = std::atan2(p.y - c.y, p.x - c.x);
    // Wraps the difference into -pi to pi, because atan2 jumps where left-facing arcs lie. An
    // angle of 3 against a facing of -3 gives 6, which becomes about -0.28.
    float da = std::remainder(a - facing, 2 * kPi);
    if (std::fabs(da) <= spread) return Stroke(SdCircle(p, c, r), halfWidth);
    // Past the spread, the distance runs to the nearer tip, which gives the arc round ends. With y
    // down, positive angles run clockwise and -pi / 2 faces up.
    const float end = facing + (da > 0 ? spread : -spread);
    const Vec2 tip{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    return Length({p.x - tip.x, p.y - tip.y}) - halfWidth;
}

/// p turned by -angle around c (for shapes drawn at an angle).
Vec2 Turn(Vec2 p, Vec2 c, float angle) {
    // Turning the sample point backwards makes the drawn shape appear turned forwards, clockwise
    // on screen for a positive angle.
    const float s = std::sin(-angle), co = std::cos(-angle);
    const float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * co - y * s, c.y + x * s + y * co};
}

/// A diagonal slash with a clear gap either side, for the "off" forms of icons.
float Slashed(Vec2 p, float base) {
    // The base is cleared to 9 px from the line and the slash fills 4.5 px, leaving a 4.5 px gap
    // on either side.
    const float slash = SdSegment(p, {20, 18}, {78, 76});
    return Union(Cut(base, slash - 9), slash - 4.5f);
}

float Play(Vec2 p) {
    // Subtracting from a polygon's distance grows it by that many pixels and rounds its corners;
    // other icons use the same trick.
    return SdPolygon(p, {{36, 26}, {72, 48}, {36, 70}}) - 4;
}
float Pause(Vec2 p) {
    return Union(Box(p, {36, 48}, {8, 24}, 4), Box(p, {60, 48}, {8, 24}, 4));
}
float Home(Vec2 p) {
    const float roof = SdPolygon(p, {{48, 14}, {86, 48}, {10, 48}}) - 1;
    const float body = Box(p, {48, 62}, {25, 20}, 3);
    // The door reaches y = 84, past the body's bottom at 82, so the cut opens cleanly through the
    // lower edge.
    const float door = Box(p, {48, 72}, {7, 12}, 2);
    return Cut(Union(roof, body), door);
}
float Back(Vec2 p) {
    return Union(Seg(p, {58, 20}, {32, 48}, 7), Seg(p, {32, 48}, {58, 76}, 7));
}
float Close(Vec2 p) {
    return Union(Seg(p, {28, 28}, {68, 68}, 7), Seg(p, {68, 28}, {28, 68}, 7));
}
float Check(Vec2 p) {
    return Union(Seg(p, {22, 50}, {40, 68}, 7), Seg(p, {40, 68}, {74, 28}, 7));
}
float Gear(Vec2 p) {
    const Vec2 c{48, 48};
    float d = Disc(p, c, 27);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // A tooth spans y = 6 to 26 before turning and the disc starts at 21, so the 5 px overlap
        // leaves no gap at the root.
        d = Union(d, Box(Turn(p, c, a), {48, 16}, {7, 10}, 3));
    }
    return Cut(d, Disc(p, c, 11));
}
float Music(Vec2 p) {
    float d = Union(Disc(p, {32, 70}, 11), Disc(p, {68, 62}, 11));
    d = Union(d, Seg(p, {41.5f, 70}, {41.5f, 26}, 3.5f));
    d = Union(d, Seg(p, {77.5f, 62}, {77.5f, 18}, 3.5f));
    // The beam's ends at x = 38 and 81 match the outer edges of the two stems, 41.5 - 3.5 and 77.5
    // + 3.5.
    return Union(d, SdPolygon(p, {{38, 22}, {81, 13}, {81, 27}, {38, 36}}));
}
float Sound(Vec2 p) {
    const float speaker = SdPolygon(p, {{14, 38}, {30, 38}, {48, 20}, {48, 76}, {30, 58}, {14, 58}}) - 1.5f;
    const float w1 = Arc(p, {48, 48}, 15, 3.5f, 0, 0.9f);
    const float w2 = Arc(p, {48, 48}, 28, 3.5f, 0, 0.9f);
    return Union(speaker, Union(w1, w2));
}
float Lock(Vec2 p) {
    // The half circle ends at (32, 40) and (64, 40), where the legs start. They run to y = 50,
    // behind the body's top at 45, so the parts join.
    const float shackle = Union(Arc(p, {48, 40}, 16, 5, -kPi / 2, kPi / 2),
                                Union(Seg(p, {32, 40}, {32, 50}, 5), Seg(p, {64, 40}, {64, 50}, 5)));
    const float body = Box(p, {48, 64}, {26, 19}, 6);
    const float hole = Union(Disc(p, {48, 60}, 5.5f), Box(p, {48, 68}, {2.5f, 7}, 1));
    return Union(shackle, Cut(body, hole));
}
float Star(Vec2 p) {
    return SdPolygon(p, StarPolygon({48, 51}, 40, 18)) - 2.5f;
}
float Trophy(Vec2 p) {
    float cup = Box(p, {48, 34}, {21, 20}, 12);
    // Squares off the top corners that the first box's 12 px radius would round, leaving only the
    // bottom of the cup curved.
    cup = Union(cup, Box(p, {48, 20}, {21, 6}, 1));
    const float handles = Union(Arc(p, {26, 34}, 10, 3.5f, kPi, 1.7f), Arc(p, {70, 34}, 10, 3.5f, 0, 1.7f));
    const float stem = Box(p, {48, 60}, {5, 9}, 1);
    const float base = Box(p, {48, 76}, {18, 6}, 3);
    return Union(Union(cup, handles), Union(stem, base));
}
float Gallery(Vec2 p) {
    const float frame = Cut(Box(p, {48, 48}, {36, 30}, 7), Box(p, {48, 48}, {29, 23}, 3));
    // The larger of two distances keeps only their overlap, so the hills stay within the frame's
    // opening.
    const float hills = std::fmax(SdPolygon(p, {{19, 71}, {38, 44}, {50, 58}, {60, 48}, {78, 71}}),
                                  Box(p, {48, 48}, {29, 23}, 3));
    return Union(frame, Union(hills, Disc(p, {63, 35}, 6)));
}
float Wheel(Vec2 p) {
    const Vec2 c{48, 52};
    float d = Stroke(SdCircle(p, c, 32), 4);
    // Four full diameters make eight spokes, so half a turn of angles is enough.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const Vec2 off{32 * std::cos(a), 32 * std::sin(a)};
        d = Union(d, Seg(p, {c.x - off.x, c.y - off.y}, {c.x + off.x, c.y + off.y}, 2.5f));
    }
    d = Union(d, Disc(p, c, 7));
    return Union(d, SdPolygon(p, {{40, 6}, {56, 6}, {48, 20}}) - 1);
}
float Info(Vec2 p) {
    const float ring = Stroke(SdCircle(p, {48, 48}, 36), 4.5f);
    return Union(ring, Union(Disc(p, {48, 30}, 5.5f), Box(p, {48, 60}, {5, 15}, 2)));
}
float Video(Vec2 p) {
    return Union(Box(p, {40, 48}, {25, 19}, 6), SdPolygon(p, {{64, 48}, {86, 32}, {86, 64}}) - 1);
}
float Gift(Vec2 p) {
    // The cutter is 1 px taller than the box at both ends, so the ribbon gap runs right through
    // its edges; the lid does the same.
    const float box = Cut(Box(p, {48, 64}, {27, 19}, 3), Box(p, {48, 64}, {4, 20}, 0));
    const float lid = Cut(Box(p, {48, 40}, {32, 7}, 3), Box(p, {48, 40}, {4, 8}, 0));
    const float bow = Union(Stroke(SdCircle(p, {38, 24}, 8), 3.5f), Stroke(SdCircle(p, {58, 24}, 8), 3.5f));
    return Union(Union(box, lid), bow);
}
float Levels(Vec2 p) {
    float d = Union(Disc(p, {26, 74}, 10), Union(Disc(p, {52, 50}, 10), Disc(p, {70, 22}, 10)));
    return Union(d, Union(Seg(p, {26, 74}, {52, 50}, 3), Seg(p, {52, 50}, {70, 22}, 3)));
}
float Tutorial(Vec2 p) {
    // A question mark in a ring: the guided first level.
    const float ring = Stroke(SdCircle(p, {48, 48}, 36), 4.5f);
    const float hook = Arc(p, {48, 36}, 12, 5, -kPi / 2, 2.1f);
    // The clockwise tip of the hook, about (58.4, 42.1), where the stem starts. The centre, radius
    // 12 and spread 2.1 repeat the Arc call, so change them together.
    const Vec2 end{48 + 12 * std::cos(2.1f - kPi / 2), 36 + 12 * std::sin(2.1f - kPi / 2)};
    const float stem = Union(Seg(p, end, {48, 50}, 5), Seg(p, {48, 50}, {48, 55}, 5));
    return Union(ring, Union(Union(hook, stem), Disc(p, {48, 68}, 5.5f)));
}

// The name becomes part of the PNG's file name and is also listed in ui.json; sd draws on the
// kIcon grid.
struct Icon {
    const char* name;
    float (*sd)(Vec2);
};
// An entry here is enough to get an icon painted and listed, in this order. The names music and
// sound also trigger the slashed variants in WriteUiArt.
const Icon kIcons[] = {
    {"play", Play},   {"pause", Pause},   {"home", Home},       {"back", Back},         {"close", Close},
    {"check", Check}, {"gear", Gear},     {"music", Music},     {"sound", Sound},       {"lock", Lock},
    {"star", Star},   {"trophy", Trophy}, {"gallery", Gallery}, {"wheel", Wheel},       {"info", Info},
    {"video", Video}, {"gift", Gift},     {"levels", Levels},   {"tutorial", Tutorial},
};

// Shapes. The rounded card is 9-sliced at its corners; the shadow is that card blurred,
// with its edge `kShadowInset` px inside the texture so the blur has room.
constexpr int kRound = 128;
constexpr float kRoundRadius = 48;
constexpr int kShadow = 192;
// The inset is a little over three times kShadowSigma, so alpha has dropped below 0.001 at the
// texture's sides and the blur shows no cut edge.
constexpr float kShadowInset = 44;
constexpr float kShadowSigma = 14;

Image PaintShadow() {
    Image img(kShadow, kShadow);
    // Gives 96 - 44 = 52, just above the 48 px corner radius. An inset over 48 would leave the box
    // smaller than its own corners.
    const float half = kShadow / 2.0f - kShadowInset;
    for (int y = 0; y < kShadow; ++y)
        for (int x = 0; x < kShadow; ++x) {
            const float d =
                SdRoundBox(Centre(x, y), {kShadow / 2.0f, kShadow / 2.0f}, {half, half}, kRoundRadius);
            // A gaussian-blurred edge: the error function of the distance.
            const float a = 0.5f * std::erfc(d / (kShadowSigma * std::sqrt(2.0f)));
            // Alpha is 0.5 on the card's edge and about 0.16 one sigma (14 px) outside it.
            img.At(x, y) = {0, 0, 0, a};
        }
    return img;
}

Image PaintGlow(int size) {
    Image img(size, size);
    const float h = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = Length({x + 0.5f - h, y + 0.5f - h});
            // The gaussian alone is still about 0.01 at 58 px from the centre of a 128 px image,
            // so the second factor brings it to zero by 63 px and hides the square border.
            const float a =
                std::exp(-(r * r) / (2 * 0.3f * h * 0.3f * h)) * (1 - SmoothStep(h - 6, h - 1, r));
            img.At(x, y) = {1, 1, 1, a};
        }
    return img;
}

// Alpha depends on the row alone, rising from near 0 at the top to near 1 at the bottom, so 4
// columns suffice.
Image PaintFade(int h) {
    Image img(4, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 4; ++x) img.At(x, y) = {1, 1, 1, SmoothStep(0, 1, (y + 0.5f) / h)};
    return img;
}

// Returning the result lets callers chain saves with &&, which stops at the first failure after
// its path has been printed.
bool Save(const Image& img, const std::filesystem::path& path) {
    if (img.SavePng(path.string())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

bool WriteUiArt(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "sprites" / "ui";
    std::error_code ec;
    // With ec given, a failure here does not throw; it comes to light when the first Save cannot
    // write its file.
    fs::create_directories(dir, ec);
    const float c = kRound / 2.0f;
    const bool shapes =
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            // One pixel of margin leaves room for the softened edge.
                            return SdRoundBox(p, {c, c}, {c - 1, c - 1}, kRoundRadius);
                        }),
             dir / "round.png") &&
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            // The stroke reaches 3 px out from a half-size of c - 4 and a radius
                            // of 45, so its outer edge matches round.png: c - 1 and 48.
                            return Stroke(SdRoundBox(p, {c, c}, {c - 4, c - 4}, kRoundRadius - 3), 3);
                        }),
             dir / "round_outline.png") &&
        // The outside of the rounded card: laid over a picture in the card's colour, it
        // rounds the picture's corners.
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            // Uses the full half-size c, without the margin, so the sides meet the
                            // texture's border and only the corners are filled.
                            return -SdRoundBox(p, {c, c}, {c, c}, kRoundRadius);
                        }),
             dir / "corners.png") &&
        Save(PaintShadow(), dir / "shadow.png") &&
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            return SdCircle(p, {c, c}, c - 1);
                        }),
             dir / "circle.png") &&
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            // Covers radii 49 to 63, sharing its outer edge with circle.png; the
                            // thin ring covers 57 to 63.
                            return Stroke(SdCircle(p, {c, c}, c - 8), 7);
                        }),
             dir / "ring.png") &&
        Save(PaintShape(kRound, kRound,
                        [c](Vec2 p) {
                            return Stroke(SdCircle(p, {c, c}, c - 4), 3);
                        }),
             dir / "ring_thin.png") &&
        Save(PaintGlow(kRound), dir / "glow.png") && Save(PaintFade(128), dir / "fade.png");
    if (!shapes) return false;
    nlohmann::json icons = nlohmann::json::array();
    for (const Icon& icon : kIcons) {
        if (!Save(PaintShape(kIcon, kIcon, icon.sd), dir / ("icon_" + std::string(icon.name) + ".png")))
            return false;
        // Names are listed without the icon_ prefix or the extension, and only once their file is
        // saved.
        icons.push_back(icon.name);
        // The muted forms of the sound switches.
        if (std::string(icon.name) == "music" || std::string(icon.name) == "sound") {
            // Copies the function pointer into the lambda, and reuses the normal icon's distance
            // as the base that is slashed.
            auto off = [sd = icon.sd](Vec2 p) { return Slashed(p, sd(p)); };
            if (!Save(PaintShape(kIcon, kIcon, off), dir / ("icon_" + std::string(icon.name) + "_off.png")))
                return false;
            icons.push_back(std::string(icon.name) + "_off");
        }
    }
    // These share the folder and naming of kIcons, so a repeated name would overwrite the earlier
    // PNG and be listed twice.
    for (const PanelIcon& icon : PanelIcons()) {
        if (!Save(PaintShape(kIcon, kIcon, icon.sd), dir / ("icon_" + std::string(icon.name) + ".png")))
            return false;
        icons.push_back(icon.name);
    }
    // A border of 50 leaves 28 px of the 128 px card to stretch, and the shadow's 88 leaves 16 of
    // 192. The braces become JSON objects because their items are pairs starting with a string.
    const nlohmann::json meta = {
        // Nine-slice borders in texture pixels.
        {"round", {{"border", kRoundRadius + 2}, {"radiusPx", kRoundRadius}}},
        {"round_outline", {{"border", kRoundRadius + 2}}},
        {"corners", {{"border", kRoundRadius + 2}}},
        {"shadow", {{"border", kShadow / 2 - 8}, {"insetPx", kShadowInset}}},
        {"icons", icons},
        {"iconSizePx", kIcon},
    };
    std::ofstream out(dir / "ui.json");
    out << meta.dump(2) << "\n";
    // One test after writing covers both a file that did not open and a write that failed, since
    // either leaves the stream in a failed state.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / "ui.json").string().c_str());
        return false;
    }
    return true;
}

}  // namespace tvgen
