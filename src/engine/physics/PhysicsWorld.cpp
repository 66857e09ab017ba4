/*
 * Runs the fixed step of the 2D physics and keeps track of who takes part in it. Register stores a
 * slot number in the collider or body, Unregister uses it to find the entry again, and -1 means
 * not registered. FixedStep applies pending changes and steps Box2D, which calls back into
 * PhysicsWorldImpl as its contact listener and filter; the events queued that way go out once the
 * step is over. Layer names and masks live in PhysicsWorldImpl as well, where the contact filter
 * reads the masks.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv {

// Gravity is zero until SetGravity is called, and with all mask bits set every layer collides with
// every other.
PhysicsWorldImpl::PhysicsWorldImpl(Engine& e) : engine(e), world(b2Vec2(0, 0)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    layerNames.fill("");
    layerNames[0] = "Default";
    layerMasks.fill(0xFFFFFFFFu);
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<PhysicsWorldImpl>(engine)) {
    engine_.Provide<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered outlives us: cut it loose; its fixtures go with the world.
    for (ColliderSlot& cs : impl_->colliders)
        if (cs.alive) {
            cs.collider->world_ = nullptr;
            cs.collider->slot_ = -1;
        }
    for (RigidSlot& rs : impl_->rigids)
        if (rs.alive) {
            rs.rb->world_ = nullptr;
            rs.rb->slot_ = -1;
        }
    // Withdraws the service only if it is still this one, so a world published later stays in
    // place.
    if (engine_.Get<PhysicsWorld>() == this) engine_.Provide<PhysicsWorld>(nullptr);
    engine_.RemoveSystem(this);
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
    PhysicsWorldImpl& w = *impl_;
    w.lastDt = dt;
    w.Flush();
    w.SyncBeforeStep(dt);
    w.world.Step(dt, w.velocityIterations, w.positionIterations);
    w.SyncAfterStep();
    // Comes after the poses are synced and before Deliver, so overlaps found here go out in the
    // same round as Box2D's contacts.
    w.FindStaticTriggerOverlaps();
    w.Deliver();
    // Colliders that joined during the callbacks get their fixtures before anyone asks.
    w.Flush();
}

Vec2 PhysicsWorld::gravity() const {
    return PhysicsWorldImpl::FromB2(impl_->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    impl_->world.SetGravity(PhysicsWorldImpl::ToB2(g));
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) impl_->layerNames[layer] = std::move(name);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The function returns a reference, so an invalid layer needs a string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? impl_->layerNames[layer] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Refused up front so that it cannot match a layer whose own name is empty. If two layers
    // share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

uint32_t PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->layerMasks;
    if (ignore) {
        // Both rows change together, keeping the table symmetric: for layers 1 and 3, row 1 loses
        // bit 3 and row 3 loses bit 1.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Box2D does not ask the filter again for existing contacts unless told to, so new masks alone
    // would miss them.
    impl_->RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Checked here because LayersCollide would answer for layer 0 instead.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !impl_->LayersCollide(a, b);
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

void PhysicsWorld::Register(Collider2D* c) {
    c->world_ = this;
    c->slot_ = impl_->AddCollider(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (c->slot_ >= 0) impl_->RemoveCollider(c->slot_);
    c->slot_ = -1;
    c->world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    rb->world_ = this;
    rb->slot_ = impl_->AddRigid(rb);
    impl_->MarkSubtreeDirty(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (rb->slot_ >= 0) {
        // Remember the body's last motion, so switching it off and on again resumes it.
        b2Body* body = impl_->rigids[rb->slot_].body;
        // Must be read before RemoveRigid gives up the body. Box2D turns in radians per second and
        // the component keeps degrees, so 3.14 is stored as about 180.
        rb->velocity_ = PhysicsWorldImpl::FromB2(body->GetLinearVelocity());
        rb->angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
        impl_->RemoveRigid(rb->slot_);
    }
    rb->slot_ = -1;
    rb->world_ = nullptr;
}

}  // namespace tv
