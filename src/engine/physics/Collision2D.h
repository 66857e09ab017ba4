#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// One point of a contact, in world units.
struct ContactPoint2D {
    Vec2 point;
    /// Unit normal pointing from the other collider towards the receiving one, so a
    /// ball hitting a floor sees (0, 1). Mirroring the incoming direction about it
    /// (Vec2::Reflect) gives the bounce.
    Vec2 normal;
    float separation = 0;  ///< negative while the shapes overlap
};

/// What OnCollisionEnter2D / OnCollisionExit2D receive. Seen from the receiver:
/// `collider`, `rigidbody` and `gameObject` are the other side; `otherCollider` and
/// `otherRigidbody` are the receiver's own (the naming game code expects).
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;       ///< empty when the other collider has no body
    Ref<Rigidbody2D> otherRigidbody;  ///< empty when the receiver has no body
    Ref<GameObject> gameObject;
    /// Contact points when the contact began; empty on exit.
    std::vector<ContactPoint2D> contacts;
    /// Velocity of the other body minus the receiver's, taken when the contact began
    /// (before the step resolved it) or, on exit, after the step.
    Vec2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    Transform* transform() const;
};

/// Result of PhysicsWorld::Raycast; empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;         ///< surface normal at the hit, facing the ray's origin
    float distance = 0;  ///< from the origin, in world units
    float fraction = 0;  ///< distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace tv
