/*
 * Describes nine small icons as signed-distance functions on a 96-unit grid, negative inside the
 * shape and with y growing downward. Each icon is put together from discs, strokes, boxes and
 * polygons, where the helpers below join or cut shapes by taking a minimum or maximum. Nothing is
 * painted here: the table at the end pairs a file name with a function pointer, and the caller
 * evaluates that function per pixel.
 */
#include "PanelIcons.h"

#include <cmath>

namespace tvgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Union(float a, float b) {
    return std::fmin(a, b);
}
// Negating b turns its inside out, so a point 4 units deep in b gets at least +4 and drops out of
// the shape.
float Cut(float a, float b) {
    return std::fmax(a, -b);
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
float Ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs(SdCircle(p, c, r)) - halfWidth;
}

/// A ring arc of radius r around c, leaving out `gap` radians centred on `gapAt`.
float ArcGap(Vec2 p, Vec2 c, float r, float halfWidth, float gapAt, float gap) {
    const float a = std::atan2(p.y - c.y, p.x - c.x);
    // The remainder brings the difference into -pi..pi, so a gap may straddle the seam of atan2:
    // 3.0 against -3.0 gives -0.28, not 6.0.
    const float da = std::remainder(a - gapAt, 2 * kPi);
    if (std::fabs(da) >= gap / 2) return Ring(p, c, r, halfWidth);
    // Inside the gap the nearest part of the arc is one of its two ends; measuring from that point
    // gives the stroke a round cap.
    const float end = gapAt + (da > 0 ? gap / 2 : -gap / 2);
    const Vec2 tip{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    return Length({p.x - tip.x, p.y - tip.y}) - halfWidth;
}

float Replay(Vec2 p) {
    // A circular arrow, open at the upper right, its head pointing along the turn.
    const Vec2 c{48, 50};
    const float gapAt = -kPi / 4, gap = 1.1f;
    float d = ArcGap(p, c, 26, 6, gapAt, gap);
    const float end = gapAt - gap / 2;
    const Vec2 tip{c.x + 26 * std::cos(end), c.y + 26 * std::sin(end)};
    const Vec2 along{std::cos(end + kPi / 2), std::sin(end + kPi / 2)};  // direction of travel (clockwise)
    const Vec2 out{std::cos(end), std::sin(end)};
    const Vec2 a{tip.x - along.x * 2 + out.x * 15, tip.y - along.y * 2 + out.y * 15};
    const Vec2 b{tip.x - along.x * 2 - out.x * 15, tip.y - along.y * 2 - out.y * 15};
    const Vec2 head{tip.x - along.x * 20, tip.y - along.y * 20};
    return Union(d, SdPolygon(p, {a, head, b}) - 1.5f);
}
float Next(Vec2 p) {
    return Union(Seg(p, {18, 48}, {60, 48}, 7), SdPolygon(p, {{52, 24}, {80, 48}, {52, 72}}) - 2);
}
float Heart(Vec2 p) {
    const float lobes = Union(Disc(p, {34, 38}, 17), Disc(p, {62, 38}, 17));
    return Union(lobes, SdPolygon(p, {{18.5f, 44}, {77.5f, 44}, {48, 78}}) - 2);
}
float Clock(Vec2 p) {
    const float face = Ring(p, {48, 48}, 34, 5);
    // The long hand points straight up and the short one to about four o'clock, since a larger y
    // is lower.
    const float hands = Union(Seg(p, {48, 48}, {48, 26}, 4.5f), Seg(p, {48, 48}, {63, 57}, 4.5f));
    return Union(face, hands);
}
float Palette(Vec2 p) {
    float d = Box(p, {48, 48}, {38, 33}, 30);
    d = Cut(d, Disc(p, {62, 63}, 9));  // the thumb hole
    for (Vec2 dab : {Vec2{30, 40}, Vec2{44, 27}, Vec2{62, 30}, Vec2{31, 60}}) d = Cut(d, Disc(p, dab, 6));
    return d;
}
float Share(Vec2 p) {
    float d = Union(Disc(p, {68, 24}, 11), Union(Disc(p, {28, 48}, 11), Disc(p, {68, 72}, 11)));
    return Union(d, Union(Seg(p, {28, 48}, {68, 24}, 4), Seg(p, {28, 48}, {68, 72}, 4)));
}
float Climb(Vec2 p) {
    return Union(Seg(p, {48, 80}, {48, 36}, 7), SdPolygon(p, {{24, 44}, {48, 14}, {72, 44}}) - 2);
}
float Lines(Vec2 p) {
    return Union(Seg(p, {16, 62}, {52, 26}, 6), Seg(p, {44, 74}, {80, 38}, 6));
}
float Hand(Vec2 p) {
    // Finger, palm and thumb overlap on purpose, so their union has no seam.
    const float finger = Box(p, {40, 30}, {8.5f, 22}, 8.5f);
    const float palm = Box(p, {52, 64}, {22, 20}, 11);
    const float thumb = Seg(p, {31, 62}, {20, 48}, 7.5f);
    return Union(Union(finger, palm), thumb);
}

}  // namespace

const std::vector<PanelIcon>& PanelIcons() {
    // Built once, on the first call; the returned reference stays valid until the program exits.
    static const std::vector<PanelIcon> kIcons = {
        {"replay", Replay}, {"next", Next},   {"heart", Heart}, {"clock", Clock}, {"palette", Palette},
        {"share", Share},   {"climb", Climb}, {"lines", Lines}, {"hand", Hand},
    };
    return kIcons;
}

}  // namespace tvgen
