#pragma once
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace tv {

/// Closed outlines ("paths") of any shape; a path inside another one is a hole.
/// The simulation sees them as convex pieces (the physics allows at most 8 points
/// per piece), recomputed whenever the paths change.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    void SetPath(int index, std::vector<Vec2> points);
    /// Pieces already convex and within the physics' 8 points (a picture's stored collider
    /// field): used as they are, without splitting. Each piece is also kept as a path.
    void SetConvexPieces(std::vector<std::vector<Vec2>> pieces);
    /// The convex pieces the paths were split into (collider space, offset not applied).
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

    /// Traces the opaque outline of a sprite's alpha channel into this collider's
    /// paths. `alpha` holds width*height bytes, rows from the top; a pixel counts as
    /// opaque when its alpha >= threshold. `pivot` is the sprite's pivot as a fraction
    /// of its size from the lower-left corner (0.5, 0.5 = centred); the outline is
    /// placed so that the pivot sits at the object's origin. Returns the number of
    /// paths traced (0 for a fully transparent image).
    int TraceFromAlpha(int width, int height, const uint8_t* alpha, float pixelsPerUnit, Vec2 pivot,
                       uint8_t threshold = 128);

    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    void Rebuild();
    std::vector<std::vector<Vec2>> paths_;
    std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace tv
