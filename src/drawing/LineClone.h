/*
 * Stores the ends and unit directions of a line, which CountProperties fills together from the
 * sprite and transform. A setter changes its one value without recounting the others.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class SpriteRenderer;

/// Ends and directions of a line sprite, for the tutorial scene's hand.
class LineClone : public Behaviour {
public:
    Ref<SpriteRenderer> mySr;

    Vec2 Beginning() const { return beginning; }
    void SetBeginning(Vec2 v) { beginning = v; }
    Vec2 End() const { return end; }
    void SetEnd(Vec2 v) { end = v; }
    Vec2 DirectionNorm() const { return directionNorm; }
    void SetDirectionNorm(Vec2 v) { directionNorm = v; }
    Vec2 Perpendicular() const { return perpendicularNorm; }
    void SetPerpendicular(Vec2 v) { perpendicularNorm = v; }

    // Call it again after the line moves, turns or is resized; it overwrites whatever the setters
    // stored.
    void CountProperties();

private:
    Vec2 beginning, end, directionNorm, perpendicularNorm;
};

}  // namespace tv
