#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace tv {

class Texture;

/// A whole texture (or the `uvRect` part of it, x/y from the bottom-left, 0..1)
/// stretched over the element's rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Rect uvRect{0, 0, 1, 1};

    float preferredWidth() const override;
    float preferredHeight() const override;
    void Populate(UiDraw& draw, const Canvas::Entry& entry) override;
    uint64_t LookHash() const override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace tv
