#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace tv {

/// Triangles in an object's local space: positions, texture coordinates (v down,
/// as textures are stored), per-vertex colours and indices (three per triangle).
/// uvs and colors may be left empty (0 and white).
struct Mesh {
    std::vector<Vec2> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;

    /// A width x height quad centred on the origin with the full texture on it.
    static Mesh Quad(float width, float height);
    /// Indices all refer to existing vertices and come in threes.
    bool Valid() const;
};

}  // namespace tv
