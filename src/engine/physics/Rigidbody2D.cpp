/*
 * Holds a body's settings and passes them to the Box2D body while one exists. Each Set method
 * stores the value first, then forwards it if TV_BODY finds a body in the world's slot, so
 * settings made outside the simulation are kept. Velocity, angular velocity and pose are read from
 * the live body when there is one. Mass changes are only flagged on the slot, and movement targets
 * are only recorded there for the next step. OnEnable and OnDisable join and leave the world.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace tv {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    return t == RigidbodyType2D::Dynamic     ? b2_dynamicBody
           : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() {
    SetWantsFrameCallbacks(false);
}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    // Without a PhysicsWorld nothing registers, and the component just keeps its settings.
    if (auto* w = engine().Get<PhysicsWorld>()) w->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

// The body while in the simulation, else nullptr (settings are then only stored).
#define TV_BODY() (world_ && slot_ >= 0 ? world_->impl_->rigids[slot_].body : nullptr)

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (b2Body* b = TV_BODY()) {
        world_->impl_->PurgeManual(b);  // a kinematic zone that stops being one loses its overlaps
        b->SetType(ToB2(t));
        // Box2D recomputes the mass from the fixtures when the type changes, so mass_ has to be
        // applied again.
        world_->impl_->rigids[slot_].massDirty = true;
        world_->impl_->anyDirty = true;
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = TV_BODY()) return PhysicsWorldImpl::FromB2(b->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = TV_BODY()) {
        b->SetLinearVelocity(PhysicsWorldImpl::ToB2(v));
        if (v.SqrLength() > 0) b->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians: 180 degrees per second is about 3.14 there.
    if (b2Body* b = TV_BODY()) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = TV_BODY()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (b2Body* b = TV_BODY()) {
        b->SetGravityScale(s);
        b->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (b2Body* b = TV_BODY()) {
        // Trigger overlaps between non-dynamic bodies come from the world's own pass, not from
        // Box2D contacts, so disabling the body would not end them.
        if (!on) world_->impl_->PurgeManual(b);
        b->SetEnabled(on);  // off ends its contacts
    }
}

void Rigidbody2D::SetMass(float m) {
    // A zero or negative mass becomes 0.0001, so the stored mass stays positive.
    mass_ = std::max(1e-4f, m);
    if (TV_BODY()) {
        world_->impl_->rigids[slot_].massDirty = true;
        world_->impl_->anyDirty = true;
    }
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(0.0f, d);
    if (b2Body* b = TV_BODY()) b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (b2Body* b = TV_BODY()) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (b2Body* b = TV_BODY()) b->SetFixedRotation(on);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
    detection_ = m;
    if (b2Body* b = TV_BODY()) b->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* b = TV_BODY()) return PhysicsWorldImpl::FromB2(b->GetPosition());
    return transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = TV_BODY()) return b->GetAngle() * kRad2Deg;
    return transform()->rotation();
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!TV_BODY()) {
        // With no body there is no step to sweep through, so the Transform jumps at once and keeps
        // its z.
        transform()->SetPosition({p, transform()->position().z});
        return;
    }
    RigidSlot& rs = world_->impl_->rigids[slot_];
    // Only noted here; a second call before the step replaces the target.
    rs.move = true;
    rs.moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!TV_BODY()) {
        transform()->SetRotation(degrees);
        return;
    }
    RigidSlot& rs = world_->impl_->rigids[slot_];
    rs.moveRot = true;
    rs.moveTargetDeg = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = TV_BODY();
    // Unlike a setting, a force is not stored: without a body it is lost.
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(PhysicsWorldImpl::ToB2(force), true);
    else
        b->ApplyForceToCenter(PhysicsWorldImpl::ToB2(force), true);
}

bool Rigidbody2D::IsSleeping() const {
    b2Body* b = TV_BODY();
    // Also false without a body, so false does not prove that the body is awake.
    return b && !b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = TV_BODY()) b->SetAwake(true);
}

#undef TV_BODY

}  // namespace tv
