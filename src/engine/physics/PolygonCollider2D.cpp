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
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    Rebuild();
}

void PolygonCollider2D::Rebuild() {
    pieces_ = PolygonDecomposition::ConvexPieces(paths_, 8);
    MarkShapeDirty();
}

int PolygonCollider2D::TraceFromAlpha(int width, int height, const uint8_t* alpha, float pixelsPerUnit,
                                      Vec2 pivot, uint8_t threshold) {
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100;
    auto loops = AlphaOutline::Trace(width, height, alpha, threshold, 1.0f);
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
