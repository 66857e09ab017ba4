#pragma once
#include "drawing/SpriteLineDrawer.h"

namespace tv {

/// The restricted-line control: a rectangle drawer whose box is a straight bar. The
/// drag's first movement picks the axis; the bar then runs from the press point along
/// it, `barSpan` thick on the side the finger went. Acceptance, walls and ghosts are the
/// rectangle drawer's.
class BoxRestrictedDrawer : public SpriteLineDrawer {
public:
    /// The bar's thickness in world units.
    float barSpan = 1;
    bool clampX = false;  // vertical bar: x fixed
    bool clampY = false;  // horizontal bar: y fixed
    float xClamped = 0, yClamped = 0;
    bool blockDirections = false;

    void CountCorners(Vec2 start, Vec2 end) override;

protected:
    void Update() override;
};

}  // namespace tv
