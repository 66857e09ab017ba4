#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace tv {

class Sprite;

/// A sprite drawn into the element's rectangle (the UI "Image"; the name `Image`
/// belongs to the render module's pixel buffer). Without a sprite it is a flat
/// rectangle of its colour, which is also how invisible blockers are made.
///
/// Sliced draws the sprite's 9-slice borders at (100 ÷ pixelsPerUnit ÷
/// pixelsPerUnitMultiplier) canvas units per texture pixel and stretches the
/// middle. Filled shows `fillAmount` of the sprite: left to right, bottom to top,
/// or a clockwise sweep round the centre starting at `fillOrigin`.
class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float pixelsPerUnitMultiplier = 1;
    /// Hits where the sprite's alpha is below this are ignored (0: the whole
    /// rectangle counts). Needs a texture that keeps its pixels.
    float alphaHitTestMinimumThreshold = 0;

    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsRaycastLocationValid(Vec2 local, const Rect& rect) const override;
    uint64_t LookHash() const override;
    void Populate(UiDraw& draw, const Canvas::Entry& entry) override;

private:
    float BorderScale() const;
    Rect DrawRect(const Rect& r) const;
    void PopulateSliced(UiDraw& draw, const Canvas::Entry& e, const Rect& r, Color c);
    void PopulateFilled(UiDraw& draw, const Canvas::Entry& e, const Rect& r, Color c);

    std::shared_ptr<Sprite> sprite_;
};

}  // namespace tv
