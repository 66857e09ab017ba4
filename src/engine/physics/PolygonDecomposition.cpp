/*
 * Turns closed outlines, holes included, into small convex counter-clockwise polygons.
 * ConvexPieces cleans the outlines, sorts them into solids and holes by containment, and joins
 * each hole to its solid through a bridge, which leaves one loop that ear clipping can cut into
 * triangles. Triangles that share an edge are then merged while the result stays convex and within
 * the vertex limit. The steps rely on winding: solids run counter-clockwise and holes clockwise
 * before bridging. Points are copied rather than recomputed, so later steps can compare them with
 * exact equality.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tv {

namespace {

// Twice the signed area of triangle o, a, b: positive when it turns counter-clockwise, zero when
// the points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross3(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Duplicate and collinear points removed; empty when nothing with area is left.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-12f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= 1e-12f) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float scale = std::max((b - a).SqrLength(), (c - b).SqrLength());
            // The cross product grows with length squared, so comparing it with the longer squared
            // edge makes the test independent of the outline's size.
            if (std::fabs(Cross3(a, b, c)) <= 1e-7f * scale) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Stay on this index, which now holds the next point; at 0 the unsigned value
                // wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Ramer-Douglas-Peucker: finds the point between first and last that strays farthest from their
// chord, keeps it if that is more than tol and repeats on both sides; otherwise everything between
// stays unmarked. The caller marks the two ends.
void Rdp(const std::vector<Vec2>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = SegmentDistance(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (best > tol) {
        keep[index] = true;
        Rdp(pts, first, index, tol, keep);
        Rdp(pts, index, last, tol, keep);
    }
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross3(a, b, c), d2 = Cross3(a, b, d), d3 = Cross3(c, d, a), d4 = Cross3(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SegmentHitsLoop(Vec2 a, Vec2 b, const std::vector<Vec2>& loop) {
    for (size_t i = 0; i < loop.size(); ++i) {
        Vec2 c = loop[i], d = loop[(i + 1) % loop.size()];
        // Edges that share an end point with the segment meet it there anyway, so they are not
        // obstacles.
        if (c == a || c == b || d == a || d == b) continue;
        if (SegmentsCross(a, b, c, d)) return true;
    }
    return false;
}

// Joins a hole (clockwise) into its outline (counter-clockwise) through a bridge from
// the hole's rightmost point to the nearest outline point that sees it.
void Bridge(std::vector<Vec2>& outer, const std::vector<Vec2>& hole,
            const std::vector<std::vector<Vec2>>& others) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].x > hole[m].x) m = i;
    Vec2 M = hole[m];
    std::vector<size_t> order(outer.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return (outer[a] - M).SqrLength() < (outer[b] - M).SqrLength(); });
    // If no outline point has a clear view, the nearest one is used anyway, so the hole is still
    // joined. outer must not be empty.
    size_t pick = order.front();
    for (size_t i : order) {
        Vec2 V = outer[i];
        if (SegmentHitsLoop(M, V, outer) || SegmentHitsLoop(M, V, hole)) continue;
        bool blocked = false;
        for (const auto& o : others) blocked = blocked || SegmentHitsLoop(M, V, o);
        if (!blocked) {
            pick = i;
            break;
        }
    }
    std::vector<Vec2> merged(outer.begin(), outer.begin() + static_cast<long>(pick) + 1);
    // The loop runs one step past the hole's end to return to M, and outer[pick] is then repeated,
    // so the bridge is walked in both directions. A 4-point outline and a 4-point hole give 4 + 4
    // + 2 = 10 points.
    for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(outer[pick]);
    merged.insert(merged.end(), outer.begin() + static_cast<long>(pick) + 1, outer.end());
    outer.swap(merged);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise (weakly) simple polygon.
void Triangulate(std::vector<Vec2> poly, std::vector<std::vector<Vec2>>& out) {
    std::vector<size_t> idx(poly.size());
    std::iota(idx.begin(), idx.end(), 0);
    while (idx.size() > 3) {
        const size_t n = idx.size();
        size_t ear = n;
        float bestCross = -1;
        size_t fallback = 0;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
            float cr = Cross3(a, b, c);
            if (cr > bestCross) {
                bestCross = cr;
                fallback = i;
            }
            if (cr <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                Vec2 p = poly[idx[j]];
                // Bridges repeat points, so corners are skipped by position rather than index;
                // otherwise a corner's twin would block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) empty = false;
            }
            if (empty) {
                ear = i;
                break;
            }
        }
        // A slightly crossing outline can have no clean ear; cutting the sharpest
        // convex corner keeps going and costs only a small overlap.
        if (ear == n) ear = fallback;
        Vec2 a = poly[idx[(ear + n - 1) % n]], b = poly[idx[ear]], c = poly[idx[(ear + 1) % n]];
        if (Cross3(a, b, c) > 0) out.push_back({a, b, c});
        // One corner goes on each pass whether or not a triangle came out, so the loop ends; n
        // corners give at most n - 2 triangles.
        idx.erase(idx.begin() + static_cast<long>(ear));
    }
    if (idx.size() == 3) {
        Vec2 a = poly[idx[0]], b = poly[idx[1]], c = poly[idx[2]];
        if (Cross3(a, b, c) > 0) out.push_back({a, b, c});
    }
}

// Union of two convex CCW pieces along the edge a->b of p (b->a in q), if convex.
bool TryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, int maxVertices,
              std::vector<Vec2>& out) {
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (!(q[j] == b && q[(j + 1) % nq] == a)) continue;
            std::vector<Vec2> u;
            // Two triangles give 3 points from p and 1 from q, a quadrilateral in which only the
            // corners at a and b have changed.
            for (size_t k = 0; k < np; ++k) u.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (size_t k = 2; k < nq; ++k) u.push_back(q[(j + k) % nq]);      // after a, before b
            // Convex check, dropping points on a straight line.
            std::vector<Vec2> v;
            for (size_t k = 0; k < u.size(); ++k) {
                Vec2 prev = u[(k + u.size() - 1) % u.size()], cur = u[k], next = u[(k + 1) % u.size()];
                float cr = Cross3(prev, cur, next);
                float scale = std::max((cur - prev).SqrLength(), (next - cur).SqrLength());
                if (cr < -1e-6f * scale) return false;
                if (cr > 1e-6f * scale) v.push_back(cur);
            }
            // Counted after straight corners are dropped, so two equal squares side by side merge
            // into 4 points, not 6.
            if (static_cast<int>(v.size()) > maxVertices || v.size() < 3) return false;
            out.swap(v);
            return true;
        }
    }
    return false;
}

}  // namespace

float PolygonDecomposition::SignedArea(const std::vector<Vec2>& loop) {
    float a = 0;
    // Shoelace sum; the modulo closes the loop. The unit square (0,0), (1,0), (1,1), (0,1) sums to
    // 2 and gives 1.
    for (size_t i = 0; i < loop.size(); ++i) a += Vec2::Cross(loop[i], loop[(i + 1) % loop.size()]);
    return a * 0.5f;
}

bool PolygonDecomposition::Contains(const std::vector<Vec2>& loop, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        Vec2 a = loop[i], b = loop[j];
        // Even-odd test with a ray towards +x: each crossed edge flips the result. The first
        // condition holds only when the ends have different heights, so the division never sees a
        // zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> PolygonDecomposition::SimplifyLoop(const std::vector<Vec2>& loop, float tolerance) {
    std::vector<Vec2> pts = Clean(loop);
    if (pts.size() < 4 || tolerance <= 0) return pts;
    // Split the loop at the point farthest from the first one and simplify both halves.
    size_t far = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        if ((pts[i] - pts[0]).SqrLength() > (pts[far] - pts[0]).SqrLength()) far = i;
    std::vector<Vec2> ring(pts);
    ring.push_back(pts[0]);
    std::vector<bool> keep(ring.size(), false);
    keep[0] = keep[far] = keep.back() = true;
    Rdp(ring, 0, far, tolerance, keep);
    Rdp(ring, far, ring.size() - 1, tolerance, keep);
    std::vector<Vec2> out;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) out.push_back(ring[i]);
    return Clean(out);
}

std::vector<std::vector<Vec2>> PolygonDecomposition::ConvexPieces(const std::vector<std::vector<Vec2>>& paths,
                                                                  int maxVertices) {
    maxVertices = std::clamp(maxVertices, 3, 8);
    std::vector<std::vector<Vec2>> loops;
    for (const auto& p : paths)
        if (auto c = Clean(p); !c.empty()) loops.push_back(std::move(c));

    // Nesting depth by containment: even depth is solid, odd depth a hole.
    const size_t n = loops.size();
    std::vector<int> depth(n, 0), parent(n, -1);
    std::vector<float> area(n);
    for (size_t i = 0; i < n; ++i) area[i] = std::fabs(SignedArea(loops[i]));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            // Only a larger loop can contain another, so the area test rules out mutual
            // containment. One vertex stands for the whole loop, which relies on outlines not
            // crossing each other.
            if (i == j || area[j] <= area[i] || !Contains(loops[j], loops[i][0])) continue;
            ++depth[i];
            // The smallest container is the direct parent. With an island in a hole in an outline
            // the depths are 2, 1 and 0, and the island is filled as a solid of its own.
            if (parent[i] < 0 || area[j] < area[static_cast<size_t>(parent[i])])
                parent[i] = static_cast<int>(j);
        }
    }

    std::vector<std::vector<Vec2>> triangles;
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2) continue;
        std::vector<Vec2> outer = loops[i];
        if (SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
        std::vector<std::vector<Vec2>> holes;
        for (size_t j = 0; j < n; ++j) {
            if (parent[j] != static_cast<int>(i) || depth[j] % 2 == 0) continue;
            holes.push_back(loops[j]);
            if (SignedArea(holes.back()) > 0) std::reverse(holes.back().begin(), holes.back().end());
        }
        // Rightmost holes first, so later bridges never cross earlier ones.
        std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
            auto mx = [](const std::vector<Vec2>& l) {
                float m = l[0].x;
                for (Vec2 p : l) m = std::max(m, p.x);
                return m;
            };
            return mx(a) > mx(b);
        });
        for (size_t h = 0; h < holes.size(); ++h) {
            // Earlier holes are already part of outer, so only those still to come are passed as
            // obstacles.
            std::vector<std::vector<Vec2>> rest(holes.begin() + static_cast<long>(h) + 1, holes.end());
            Bridge(outer, holes[h], rest);
        }
        Triangulate(std::move(outer), triangles);
    }

    // Merge neighbouring triangles into larger convex pieces (fewer fixtures).
    std::vector<std::vector<Vec2>> pieces = std::move(triangles);
    bool merged = true;
    // A merged piece can fit a neighbour that was refused before, so sweeps repeat until one
    // merges nothing.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                std::vector<Vec2> u;
                if (TryMerge(pieces[i], pieces[j], maxVertices, u)) {
                    pieces[i].swap(u);
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                    --j;
                }
            }
        }
    }
    return pieces;
}

}  // namespace tv
