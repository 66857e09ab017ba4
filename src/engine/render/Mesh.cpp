/*
 * Builds a textured quad and checks index lists before they are used for drawing.
 */
#include "engine/render/Mesh.h"

namespace tv {

Mesh Mesh::Quad(float width, float height) {
    float w = width * 0.5f, h = height * 0.5f;
    Mesh m;
    // Corners run clockwise from the top left with y up, while v grows downwards, so the top edge
    // gets v 0.
    m.vertices = {{-w, h}, {w, h}, {w, -h}, {-w, -h}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.colors = {Color::White(), Color::White(), Color::White(), Color::White()};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

bool Mesh::Valid() const {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace tv
