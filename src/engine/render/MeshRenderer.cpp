/*
 * Takes mesh vertices through the object's transform, to world space for the bounds and on to
 * screen space for drawing. No transformed vertices are reused between calls, so edits to the mesh
 * or the transform show at the next one.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace tv {

Rect MeshRenderer::bounds() const {
    Vec2 o = transform()->position().xy();
    if (!mesh_ || mesh_->vertices.empty()) return {o.x, o.y, 0, 0};
    const Transform::Affine m = transform()->localToWorld();
    Vec2 p0 = m.Apply(mesh_->vertices[0]);
    float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
    for (Vec2 v : mesh_->vertices) {
        Vec2 p = m.Apply(v);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void MeshRenderer::Draw(RenderContext& ctx) {
    // Valid also accepts an empty index list; such a mesh is drawn below as consecutive vertex
    // triples.
    if (!mesh_ || mesh_->vertices.size() < 3 || !mesh_->Valid()) return;
    const Transform::Affine m = transform()->localToWorld();
    // Kept per thread so that its capacity is reused by later draws; the loop overwrites the
    // vertices left from the previous mesh.
    static thread_local std::vector<Vertex> verts;
    verts.resize(mesh_->vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = ctx.ToScreen(m.Apply(mesh_->vertices[i]));
        verts[i].uv = i < mesh_->uvs.size() ? mesh_->uvs[i] : Vec2{};
        verts[i].color = (i < mesh_->colors.size() ? mesh_->colors[i] : Color::White()) * color_;
    }
    const bool indexed = !mesh_->indices.empty();
    ctx.device().DrawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()),
                               indexed ? mesh_->indices.data() : nullptr, static_cast<int>(mesh_->indices.size()));
}

}  // namespace tv
