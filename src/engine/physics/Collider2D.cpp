/*
 * Holds the settings common to the colliders and passes changes on to the physics world as a dirty
 * mark instead of touching fixtures at once. Enabling registers the collider with the engine's
 * PhysicsWorld if there is one, and disabling unregisters it; while simulated, slot_ is its index
 * in the world's collider array. The reads differ: bounds() works from the fields and the
 * Transform alone, while OverlapPoint() needs the simulated fixtures and so flushes pending
 * changes first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv {

Collider2D::Collider2D() {
    SetWantsFrameCallbacks(false);
}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    if (auto* w = engine().Get<PhysicsWorld>()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider2D::MarkShapeDirty() {
    // Out of the simulation the new value just stays in its field, to be read when fixtures are
    // next built.
    if (!world_ || slot_ < 0) return;
    world_->impl_->colliders[slot_].dirty = true;
    world_->impl_->anyDirty = true;
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    MarkShapeDirty();
}

void Collider2D::SetFriction(float f) {
    friction_ = std::max(0.0f, f);
    MarkShapeDirty();
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    MarkShapeDirty();
}

void Collider2D::SetDensity(float d) {
    density_ = std::max(0.0f, d);
    MarkShapeDirty();
}

Rect Collider2D::bounds() const {
    std::vector<ColliderShape> shapes;
    BuildShapes(shapes);
    const Transform::Affine m = transform()->localToWorld();
    const float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // The box starts inside out, so the first point sets its four sides, and x0 > x1 below means
    // that no shape contributed.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    auto grow = [&](Vec2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    for (const ColliderShape& s : shapes) {
        if (s.kind == ColliderShape::Kind::Circle) {
            grow(m.Apply(s.center), s.radius * scale);
        } else {
            // Only segments carry a rounding radius here; a polygon's corners are taken as they
            // are.
            float r = s.kind == ColliderShape::Kind::Segment ? s.radius * scale : 0;
            for (Vec2 p : s.points) grow(m.Apply(p), r);
        }
    }
    if (x0 > x1) {
        Vec2 p = transform()->position().xy();
        return {p.x, p.y, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!world_ || slot_ < 0) return nullptr;
    // Before its first step a new collider may not have been attached yet: ask the
    // hierarchy, with the same rule the world uses.
    for (Transform* t = transform(); t; t = t->parent()) {
        // A body that is out of the simulation or in another world is passed over, and the search
        // goes on upwards.
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->slot_ >= 0 && rb->world_ == world_) return rb;
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!world_ || slot_ < 0) return false;
    PhysicsWorldImpl& w = *world_->impl_;
    // A setter may have left the fixtures out of date, so they are rebuilt before the slot is
    // read.
    w.Flush();
    const ColliderSlot& cs = w.colliders[slot_];
    if (!cs.body || !cs.body->IsEnabled()) return false;
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    for (b2Fixture* f : cs.fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

bool Collider2D::CompareTag(std::string_view tag) const {
    return gameObject()->CompareTag(tag);
}

}  // namespace tv
