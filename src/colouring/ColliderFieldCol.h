#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class DummyCACollider;
class Scene;
struct PictureViewTemplate;

/// The tap-picking field of a picture: an invisible copy of the picture at 1/100 scale
/// (100 view units are one world unit) made of one proxy collider per area. A tap is
/// mapped into the field and the nearest enabled proxy that a small circle around it
/// touches takes it, which makes small areas easier to hit than their pixels are.
class ColliderFieldCol : public Behaviour {
public:
    struct Bounds {
        Vec2 center;
        Vec2 extents;  // half the size
        Vec2 size() const { return extents * 2.0f; }
    };

    Bounds myBounds;
    bool showBounds = true;
    Vec2 lastCastPos;
    float lastRadius = 0;
    std::vector<Ref<DummyCACollider>> dummies;  // in the view's area order

    /// The field of a built view: an object "collidersField" at the world origin with one
    /// proxy per area ("<sprite>_ColDummy"), each at its area's centre with the stored
    /// convex pieces. Nothing is traced here; the pieces come with the view.
    static ColliderFieldCol* Create(Scene& scene, const PictureViewTemplate& view);

    void SetBounds(Bounds b) { myBounds = b; }
    void UpdateBoundsCenter();

    /// The field query: `position` in the picture's local coordinates (view units from its
    /// centre, y up), `clickSizePerc01` the share of the field's area the tap circle covers.
    /// Presses and returns the first enabled proxy among the (at most 10) the circle
    /// overlaps, nearest first; null when none.
    DummyCACollider* ClickOnField(Vec2 position, float clickSizePerc01);
    /// The circle's radius in world units for that share of the field.
    float RadiusFor(float clickSizePerc01) const;
};

}  // namespace tv
