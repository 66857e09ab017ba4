#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace tv {

class Texture;

/// Draws a Mesh at its object's transform with an optional texture and a tint.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    Rect bounds() const override;

protected:
    void Draw(RenderContext& ctx) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::White();
};

}  // namespace tv
