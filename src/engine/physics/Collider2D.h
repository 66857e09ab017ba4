#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

class PhysicsWorld;
class Rigidbody2D;
struct PhysicsWorldImpl;

/// One convex piece of a collider's outline in the collider's own space (offset
/// applied, object scale not yet): a circle, a convex polygon of 3..8 points, or a
/// segment (two points).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Segment };
    Kind kind = Kind::Polygon;
    Vec2 center;               ///< circles
    float radius = 0;          ///< circles; segments' rounding
    std::vector<Vec2> points;  ///< polygons and segments
};

/// Base of the 2D colliders. A collider joins the simulation while it is enabled and
/// its object is active; it rides on the nearest Rigidbody2D of its object or a
/// parent, or on a static body of its own when there is none. The object's scale
/// scales the shape (circles by the larger axis).
///
/// Contacts and trigger overlaps are reported to the Behaviours of the collider's
/// object (and of its body's object when that is another one); see PhysicsWorld.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    /// Shift of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    float friction() const { return friction_; }
    void SetFriction(float f);
    /// Restitution 0..1; 1 keeps the normal speed on a bounce.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    float density() const { return density_; }
    void SetDensity(float d);

    /// World-space box around the shape, from the current transform (valid whether
    /// or not the collider is in the simulation). A collider without area gives a
    /// zero-size box at its object's position.
    Rect bounds() const;
    /// The body the collider rides on, or nullptr (static, or not simulated).
    Rigidbody2D* attachedRigidbody() const;
    /// True when the point lies inside the collider's simulated shape; false while
    /// the collider is out of the simulation.
    bool OverlapPoint(Vec2 worldPoint) const;
    bool CompareTag(std::string_view tag) const;

    /// The outline in the collider's own space; subclasses describe their geometry.
    virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    /// Geometry changed: the world reshapes the fixtures before its next step or query.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
};

}  // namespace tv
