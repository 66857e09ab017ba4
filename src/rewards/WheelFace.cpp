/*
 * Builds the wheel's face as one coloured triangle mesh and submits it in a single call. Small
 * helpers append vertices and indices for points, rings and discs, and Populate calls them from
 * back to front: rim, sectors, separators, inner shadow, pegs. The order of these steps is the
 * paint order, since later triangles cover earlier ones. All positions come from an angle and a
 * radius around the rectangle's centre, with SectorCentreAngle as the shared source of the sector
 * angles.
 */
#include "rewards/WheelFace.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/UiDraw.h"

namespace tv {
namespace {

struct Mesh2 {
    std::vector<Vertex> v;
    std::vector<int> i;
    // Returns the new vertex's index, which is what Tri and Quad take.
    int Add(Vec2 p, Color c) {
        v.push_back({p, c, {}});
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) { i.insert(i.end(), {a, b, c}); }
    // Split along the diagonal from a to c, so the corners must be passed in order around the
    // outline.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

Vec2 At(Vec2 c, float r, float degrees) {
    const float a = degrees * kDeg2Rad;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// A ring between two radii, colours per edge, over the whole turn.
void Ring(Mesh2& m, Vec2 c, float r0, float r1, Color c0, Color c1, int steps) {
    // -1 marks that there is no earlier pair to join to. The loop includes s == steps, whose pair
    // lies at 360 degrees on top of the first one and closes the ring.
    int prevIn = -1, prevOut = -1;
    for (int s = 0; s <= steps; ++s) {
        const float a = 360.0f * static_cast<float>(s) / static_cast<float>(steps);
        const int in = m.Add(At(c, r0, a), c0), out = m.Add(At(c, r1, a), c1);
        if (prevIn >= 0) m.Quad(prevIn, prevOut, out, in);
        prevIn = in;
        prevOut = out;
    }
}

// A disc with a one-unit soft edge, so it reads round on any renderer.
void Disc(Mesh2& m, Vec2 c, float r, Color inner, Color outer, int steps) {
    const int centre = m.Add(c, inner);
    int prev = -1, first = -1;
    for (int s = 0; s < steps; ++s) {
        const int e = m.Add(At(c, r, 360.0f * static_cast<float>(s) / static_cast<float>(steps)), outer);
        if (prev >= 0)
            m.Tri(centre, prev, e);
        else
            first = e;
        prev = e;
    }
    // The loop stops one step short of the full turn, so this triangle joins the last edge point
    // to the first.
    m.Tri(centre, prev, first);
    Ring(m, c, r, r + 1.2f, outer, Alpha(outer, 0), steps);
}

}  // namespace

// Sectors run clockwise from the top: of ten, sector 0 is centred at 90 - 18 = 72 degrees and
// sector 3 at 90 - 126 = -36. A count below 1 is taken as 1 to keep the division valid.
float WheelFace::SectorCentreAngle(int sector, int count) {
    const float step = 360.0f / static_cast<float>(std::max(1, count));
    return 90.0f - (step / 2 + step * static_cast<float>(sector));
}

void WheelFace::Populate(UiDraw& draw, const Canvas::Entry& e) {
    // Must come before the division by sectors and the modulo by the number of colours below.
    if (sectors <= 0 || colors.empty()) return;
    const Color tint = color_ * tint_;
    const float alpha = tint.a * e.alpha;
    if (alpha <= 0) return;
    const Rect r = e.rect;
    const Vec2 c = r.center();
    // The 1.5 units taken off leave room for the soft edge drawn outside this radius. A 400 by 400
    // rectangle gives an outer radius of 198.5 and, with the default rim of 34, a face radius of
    // 164.5.
    const float outer = std::min(r.width, r.height) * 0.5f - 1.5f;
    const float face = outer - rimWidth;
    const float step = 360.0f / static_cast<float>(sectors);
    // The tint's alpha is already multiplied into alpha together with the entry's, so it is not
    // applied again here.
    const auto col = [&](Color k) { return Color{k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * alpha}; };
    Mesh2 m;

    // Rim first, under everything: dark band, lighter inner lip, gold line, soft outer edge.
    Ring(m, c, face - 2, outer - goldWidth, col(rimHighlight), col(rimColor), 120);
    Ring(m, c, outer - goldWidth, outer, col(goldColor), col(Scale(goldColor, 0.82f)), 120);
    Ring(m, c, outer, outer + 1.5f, col(Scale(goldColor, 0.82f)), col(Alpha(goldColor, 0)), 120);

    for (int s = 0; s < sectors; ++s) {
        // The colours repeat in turn. With two colours an even number of sectors alternates all
        // the way round, while an odd number puts the same colour on the first and last sectors,
        // which are neighbours.
        const Color base = colors[static_cast<size_t>(s) % colors.size()];
        const float mid = SectorCentreAngle(s, sectors);
        const float from = mid - step / 2;
        // Each sector has a centre vertex of its own, because a vertex carries one colour and the
        // sectors differ.
        const int centre = m.Add(c, col(Scale(base, centreShade)));
        int prev = -1;
        for (int k = 0; k <= arcSteps; ++k) {
            const float a = from + step * static_cast<float>(k) / static_cast<float>(arcSteps);
            // A touch of light across the middle of the sector.
            const float w = 1.0f - std::fabs(a - mid) / (step / 2);
            // The weight w is 0 on the borders and 1 on the centre line, so the brightness rises
            // from 1.0 to 1.08 and falls back.
            const int v = m.Add(At(c, face, a), col(Scale(base, 1.0f + 0.08f * w)));
            if (prev >= 0) m.Tri(centre, prev, v);
            prev = v;
        }
    }
    // Separators on the borders, slightly tapered towards the centre.
    for (int s = 0; s < sectors; ++s) {
        // Adding half a step gives the border on the counter-clockwise side, so each border is
        // visited once; for sector 0 it is the top, 72 + 18 = 90.
        const float a = SectorCentreAngle(s, sectors) + step / 2;
        const Vec2 dir = At({0, 0}, 1, a), side{-dir.y, dir.x};
        const Vec2 p0 = c + dir * (face * 0.12f), p1 = c + dir * face;
        // Half-widths, as they are laid off to both sides: the default width of 4 gives 2.4 units
        // across at the inner end and 4 at the rim.
        const float w0 = separatorWidth * 0.3f, w1 = separatorWidth * 0.5f;
        const Color sc = col(separatorColor);
        // The compiler may evaluate these Add calls in any order; the shape holds because each
        // call returns the index of its own corner.
        m.Quad(m.Add(p0 - side * w0, sc), m.Add(p1 - side * w1, sc), m.Add(p1 + side * w1, sc),
               m.Add(p0 + side * w0, sc));
    }
    // An inner shadow along the rim gives the face depth.
    Ring(m, c, face - 18, face, col(Color{0, 0, 0, 0}), col(Color{0, 0, 0, 0.28f}), 120);
    // Pegs on the borders, in the middle of the rim.
    for (int s = 0; s < sectors; ++s) {
        // Halfway between the face and the gold line: with a rim of 34 and gold of 6 the band is
        // 28 wide, so the pegs sit 14 outside the face.
        const Vec2 p =
            At(c, face + rimWidth * 0.5f - goldWidth * 0.5f, SectorCentreAngle(s, sectors) + step / 2);
        // The peg's shadow, two units lower and one larger; it goes in first so that the peg
        // covers its middle.
        Disc(m, p + Vec2{0, -2}, pegRadius + 1, col(Color{0, 0, 0, 0.35f}), col(Color{0, 0, 0, 0}), 16);
        Disc(m, p, pegRadius, col(Color{1, 1, 1, 1}), col(pegColor), 16);
    }
    draw.Triangles(nullptr, e.world, m.v.data(), static_cast<int>(m.v.size()), m.i.data(),
                   static_cast<int>(m.i.size()));
}

}  // namespace tv
