// Contact bookkeeping: Box2D reports begin/end per fixture pair during the step;
// we count them per collider pair and deliver Enter/Exit after the step.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv {

namespace {

uint64_t Pack(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Collects fixtures of non-dynamic bodies that a kinematic fixture may overlap.
class CandidateQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

bool Receives(const GameObject* go) {
    return go && !go->IsDestroyRequested() && go->activeInHierarchy();
}

template <class F>
void ForEachReceiver(GameObject* go, F&& call) {
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        // Earlier receivers may have switched things off or asked for destruction.
        if (!b || !b->isActiveAndEnabled() || b->IsDestroyRequested() || !Receives(go)) continue;
        call(b);
    }
}

}  // namespace

ColliderSlot* PhysicsWorldImpl::SlotOf(const b2Fixture* f) {
    uintptr_t v = const_cast<b2Fixture*>(f)->GetUserData().pointer;
    if (v == 0 || v > colliders.size()) return nullptr;
    ColliderSlot& cs = colliders[v - 1];
    return cs.alive ? &cs : nullptr;
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32) a = 0;
    if (b < 0 || b >= 32) b = 0;
    return (layerMasks[a] >> b) & 1u;
}

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderSlot* sa = SlotOf(a);
    ColliderSlot* sb = SlotOf(b);
    if (!sa || !sb) return false;
    return LayersCollide(sa->layer, sb->layer);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
    PairBegin(contact->GetFixtureA(), contact->GetFixtureB(), contact);
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
    PairEnd(contact->GetFixtureA(), contact->GetFixtureB());
}

void PhysicsWorldImpl::PairBegin(b2Fixture* fa, b2Fixture* fb, b2Contact* contact) {
    ColliderSlot* sa = SlotOf(fa);
    ColliderSlot* sb = SlotOf(fb);
    if (!sa || !sb) return;
    Collider2D* ca = sa->collider;
    Collider2D* cb = sb->collider;
    uint64_t ia = Pack(ca->id()), ib = Pack(cb->id());
    ColliderPairState& st = pairs[{std::min(ia, ib), std::max(ia, ib)}];
    if (st.count++ > 0) return;
    st.trigger = fa->IsSensor() || fb->IsSensor();

    ContactEvent e;
    e.enter = true;
    e.trigger = st.trigger;
    e.a = ca;
    e.b = cb;
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (!e.trigger && contact) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i)
            e.points.push_back({FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]});
    }
    events.push_back(std::move(e));
}

void PhysicsWorldImpl::PairEnd(b2Fixture* fa, b2Fixture* fb) {
    ColliderSlot* sa = SlotOf(fa);
    ColliderSlot* sb = SlotOf(fb);
    if (!sa || !sb) return;
    Collider2D* ca = sa->collider;
    Collider2D* cb = sb->collider;
    uint64_t ia = Pack(ca->id()), ib = Pack(cb->id());
    auto it = pairs.find({std::min(ia, ib), std::max(ia, ib)});
    if (it == pairs.end()) return;
    if (--it->second.count > 0) return;
    ContactEvent e;
    e.enter = false;
    e.trigger = it->second.trigger;
    pairs.erase(it);
    e.a = ca;
    e.b = cb;
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    events.push_back(std::move(e));
}

void PhysicsWorldImpl::PurgeManual(b2Fixture* f) {
    for (auto it = manualPairs.begin(); it != manualPairs.end();) {
        if (it->first == f || it->second == f) {
            PairEnd(it->first, it->second);
            it = manualPairs.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorldImpl::PurgeManual(b2Body* body) {
    for (auto it = manualPairs.begin(); it != manualPairs.end();) {
        if (it->first->GetBody() == body || it->second->GetBody() == body) {
            PairEnd(it->first, it->second);
            it = manualPairs.erase(it);
        } else {
            ++it;
        }
    }
}

// The physics never pairs two non-dynamic bodies, yet a view-following trigger zone
// on a kinematic body must see static obstacle sets come and go. So after each step
// every fixture of an enabled kinematic body is tested against the static and
// kinematic fixtures under its box; pairs with a trigger on either side count as
// overlaps exactly like the ones the physics reports.
void PhysicsWorldImpl::FindStaticTriggerOverlaps() {
    std::set<std::pair<b2Fixture*, b2Fixture*>> now;
    CandidateQuery query;
    for (RigidSlot& rs : rigids) {
        if (!rs.alive || rs.body->GetType() != b2_kinematicBody || !rs.body->IsEnabled()) continue;
        b2Body* kb = rs.body;
        for (b2Fixture* fk = kb->GetFixtureList(); fk; fk = fk->GetNext()) {
            query.found.clear();
            world.QueryAABB(&query, fk->GetAABB(0));
            for (b2Fixture* fo : query.found) {
                b2Body* ob = fo->GetBody();
                if (ob == kb || ob->GetType() == b2_dynamicBody) continue;
                if (!fk->IsSensor() && !fo->IsSensor()) continue;
                if (!ShouldCollide(fk, fo)) continue;
                if (!b2TestOverlap(fk->GetShape(), 0, fo->GetShape(), 0, kb->GetTransform(),
                                   ob->GetTransform()))
                    continue;
                now.insert(fk < fo ? std::make_pair(fk, fo) : std::make_pair(fo, fk));
            }
        }
    }
    for (auto it = manualPairs.begin(); it != manualPairs.end();) {
        if (!now.count(*it)) {
            PairEnd(it->first, it->second);
            it = manualPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& p : now) {
        if (manualPairs.insert(p).second) PairBegin(p.first, p.second, nullptr);
    }
}

void PhysicsWorldImpl::Deliver() {
    // Callbacks may end contacts (disabling colliders); those wait for the next round.
    std::vector<ContactEvent> batch;
    batch.swap(events);
    for (ContactEvent& e : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = (side == 0 ? e.a : e.b).get();
            Collider2D* other = (side == 0 ? e.b : e.a).get();
            if (!self || !other || !Receives(self->gameObject())) continue;
            std::vector<GameObject*> objects{self->gameObject()};
            if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
                objects.push_back(rb->gameObject());
            if (e.trigger) {
                Ref<Collider2D> otherRef(other);
                for (GameObject* go : objects) {
                    ForEachReceiver(go, [&](Behaviour* b) {
                        Collider2D* o = otherRef.get();
                        if (!o) return;
                        if (e.enter)
                            b->OnTriggerEnter2D(o);
                        else
                            b->OnTriggerExit2D(o);
                    });
                }
                continue;
            }
            Collision2D col;
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = self->attachedRigidbody();
            col.gameObject = other->gameObject();
            const float sign = side == 0 ? -1.0f : 1.0f;  // stored normals point from a to b
            for (const ContactPoint2D& p : e.points)
                col.contacts.push_back({p.point, p.normal * sign, p.separation});
            col.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            for (GameObject* go : objects) {
                ForEachReceiver(go, [&](Behaviour* b) {
                    if (e.enter)
                        b->OnCollisionEnter2D(col);
                    else
                        b->OnCollisionExit2D(col);
                });
            }
        }
    }
}

}  // namespace tv
