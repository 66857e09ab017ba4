/*
 * Keeps a collider's outlines in step with the convex pieces derived from them, and turns those
 * pieces into physics shapes. SetPaths, SetPath and TraceFromAlpha change the outlines and go
 * through Rebuild, which splits them anew; SetConvexPieces fills both lists itself. Each change
 * ends in MarkShapeDirty. BuildShapes reads only the pieces and adds the offset there, so the
 * stored points stay free of it.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/AlphaOutline.h"
#include "engine/physics/PolygonDecomposition.h"

namespace tv {

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    Rebuild();
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Setting index 3 with one path stored leaves 1 and 2 empty; the decomposition drops such
    // paths.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    Rebuild();
}

void PolygonCollider2D::SetConvexPieces(std::vector<std::vector<Vec2>> pieces) {
    // A piece that is not convex or has too many points is split like any outline.
    pieces_.clear();
    for (auto& piece : pieces) {
        bool convex = piece.size() >= 3 && piece.size() <= 8;
        float turn = 0;
        // Compares each turn with the last non-zero one, so either winding passes and straight
        // corners are ignored; one opposite turn sends the piece to the splitter.
        for (size_t i = 0; convex && i < piece.size(); ++i) {
            const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            const float cr = Vec2::Cross(b - a, c - b);
            if (cr * turn < 0) convex = false;
            if (cr != 0) turn = cr;
        }
        if (convex) {
            pieces_.push_back(piece);
        } else {
            for (auto& p : PolygonDecomposition::ConvexPieces({piece}, 8)) pieces_.push_back(std::move(p));
        }
    }
    paths_ = std::move(pieces);
    MarkShapeDirty();
}

void PolygonCollider2D::Rebuild() {
    pieces_ = PolygonDecomposition::ConvexPieces(paths_, 8);
    MarkShapeDirty();
}

int PolygonCollider2D::TraceFromAlpha(int width, int height, const uint8_t* alpha, float pixelsPerUnit,
                                      Vec2 pivot, uint8_t threshold) {
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100;
    auto loops = AlphaOutline::Trace(width, height, alpha, threshold, 1.0f);
    // For 200x100 pixels, a centred pivot and 100 pixels per unit, origin is (100, 50) and a point
    // at (0, 0) ends at (-1, -0.5).
    const Vec2 origin{pivot.x * static_cast<float>(width), pivot.y * static_cast<float>(height)};
    for (auto& loop : loops)
        for (Vec2& p : loop) p = (p - origin) / pixelsPerUnit;
    const int count = static_cast<int>(loops.size());
    SetPaths(std::move(loops));
    return count;
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    for (const auto& piece : pieces_) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Polygon;
        s.points.reserve(piece.size());
        for (Vec2 p : piece) s.points.push_back(p + offset());
        out.push_back(std::move(s));
    }
}

}  // namespace tv
