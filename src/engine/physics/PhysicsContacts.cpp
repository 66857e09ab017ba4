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

// Packs both halves of the id into one number so two ids can be compared and ordered; index 3 with
// generation 2 becomes 0x300000002. Keeping the generation in the key means a new object that
// reuses an index does not inherit an old contact count.
uint64_t Pack(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Collects fixtures of non-dynamic bodies that a kinematic fixture may overlap.
class CandidateQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    // Returning true makes Box2D go on with the query; false would stop it at the first fixture.
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

bool Receives(const GameObject* go) {
    return go && !go->IsDestroyRequested() && go->activeInHierarchy();
}

// Works from a list of Refs taken up front, because a callback may add or remove components and so
// upset a loop over components(). Each receiver is checked again just before its own call.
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

// The fixture's user data holds the collider's slot number plus one, so 0 can mean "no collider":
// value 1 leads to colliders[0]. Null also comes back for a slot that is no longer alive, and
// callers must expect it.
ColliderSlot* PhysicsWorldImpl::SlotOf(const b2Fixture* f) {
    uintptr_t v = const_cast<b2Fixture*>(f)->GetUserData().pointer;
    if (v == 0 || v > colliders.size()) return nullptr;
    ColliderSlot& cs = colliders[v - 1];
    return cs.alive ? &cs : nullptr;
}

// An out-of-range layer counts as layer 0, so layer 40 follows the rules of layer 0. Reading row a
// alone is enough because IgnoreLayerCollision writes both rows.
bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32) a = 0;
    if (b < 0 || b >= 32) b = 0;
    return (layerMasks[a] >> b) & 1u;
}

// Takes the place of Box2D's own category and group filter. The static overlap pass asks it too,
// so both kinds of pair obey the same layer masks.
bool PhysicsWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderSlot* sa = SlotOf(a);
    ColliderSlot* sb = SlotOf(b);
    if (!sa || !sb) return false;
    return LayersCollide(sa->layer, sb->layer);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
    PairBegin(contact->GetFixtureA(), contact->GetFixtureB(), contact);
}

// Box2D also calls this when a fixture with a touching contact is destroyed, so an Exit can be
// queued outside the step. It then waits in events for the next Deliver.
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
    // Ordering the two ids gives one entry per pair, whichever way round the fixtures arrive. With
    // a two-piece collider the first touch takes the count from 0 to 1 and queues the Enter, the
    // second makes it 2 and queues nothing; PairEnd queues the Exit only when the count is back at
    // 0.
    ColliderPairState& st = pairs[{std::min(ia, ib), std::max(ia, ib)}];
    if (st.count++ > 0) return;
    st.trigger = fa->IsSensor() || fb->IsSensor();

    ContactEvent e;
    e.enter = true;
    e.trigger = st.trigger;
    e.a = ca;
    e.b = cb;
    // Velocities and points are copied now, since the solver can change both before the event is
    // delivered.
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    // The static overlap pass hands in a null contact, and triggers have no contact points to
    // report.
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
    // Has to be read before the erase, which destroys the entry. The Exit thus goes out as the
    // same kind, trigger or collision, as the Enter did.
    e.trigger = it->second.trigger;
    pairs.erase(it);
    e.a = ca;
    e.b = cb;
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    events.push_back(std::move(e));
}

// Removes one direction only; callers take care of the other. Dropping an emptied list keeps the
// map down to fixtures that still have a partner.
void PhysicsWorldImpl::DropManualPartner(b2Fixture* of, b2Fixture* partner) {
    auto it = manualPartners.find(of);
    if (it == manualPartners.end()) return;
    std::erase(it->second, partner);
    if (it->second.empty()) manualPartners.erase(it);
}

// Ends all overlaps the static pass has on record for this fixture. It must run while both
// fixtures and their slots are still alive: PairEnd reads their bodies and gives up without a
// slot. The partner list is moved out first so the loop does not depend on the map it is changing.
void PhysicsWorldImpl::PurgeManual(b2Fixture* f) {
    auto it = manualPartners.find(f);
    if (it == manualPartners.end()) return;
    std::vector<b2Fixture*> partners = std::move(it->second);
    manualPartners.erase(it);
    for (b2Fixture* o : partners) {
        const auto key = f < o ? std::make_pair(f, o) : std::make_pair(o, f);
        manualPairs.erase(key);
        DropManualPartner(o, f);
        PairEnd(key.first, key.second);
    }
}

void PhysicsWorldImpl::PurgeManual(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) PurgeManual(f);
}

namespace {
// True when the box lies inside the fixture's shape: then the shape inside the box does too.
bool Contains(const b2Fixture* f, const b2AABB& box) {
    const b2Vec2 corners[4] = {box.lowerBound,
                               {box.upperBound.x, box.lowerBound.y},
                               box.upperBound,
                               {box.lowerBound.x, box.upperBound.y}};
    // Four corners are enough because circles and polygons are convex. Edges and chains contain no
    // point in Box2D, so for them this is false and the caller falls through to the exact shape
    // test.
    for (const b2Vec2& c : corners)
        if (!f->TestPoint(c)) return false;
    return true;
}
}  // namespace

// The physics never pairs two non-dynamic bodies, yet a view-following trigger zone
// on a kinematic body must see static obstacle sets come and go. So after each step
// every fixture of an enabled kinematic body is tested against the static and
// kinematic fixtures under its box; pairs with a trigger on either side count as
// overlaps exactly like the ones the physics reports. Each pass stamps the pairs it
// sees; those it no longer sees have ended.
void PhysicsWorldImpl::FindStaticTriggerOverlaps() {
    const uint64_t pass = ++manualPass;
    std::vector<std::pair<b2Fixture*, b2Fixture*>> began;
    CandidateQuery query;
    for (RigidSlot& rs : rigids) {
        if (!rs.alive || rs.body->GetType() != b2_kinematicBody || !rs.body->IsEnabled()) continue;
        b2Body* kb = rs.body;
        for (b2Fixture* fk = kb->GetFixtureList(); fk; fk = fk->GetNext()) {
            query.found.clear();
            const b2AABB& box = fk->GetAABB(0);
            world.QueryAABB(&query, box);
            for (b2Fixture* fo : query.found) {
                b2Body* ob = fo->GetBody();
                // Box2D already reports pairs with a dynamic body; taking them here as well would
                // count them twice.
                if (ob == kb || ob->GetType() == b2_dynamicBody) continue;
                if (!fk->IsSensor() && !fo->IsSensor()) continue;
                const b2AABB& other = fo->GetAABB(0);
                // The query works on Box2D's enlarged tree boxes, so a candidate may merely be
                // near; the tighter boxes are compared before the costlier shape test.
                if (!b2TestOverlap(box, other) || !ShouldCollide(fk, fo)) continue;
                if (!Contains(fk, other) && !b2TestOverlap(fk->GetShape(), 0, fo->GetShape(), 0,
                                                           kb->GetTransform(), ob->GetTransform()))
                    continue;
                const auto key = fk < fo ? std::make_pair(fk, fo) : std::make_pair(fo, fk);
                // Two kinematic bodies find each other from both sides. The lower pointer goes
                // first in the key, so the second visit meets the existing entry, refreshes its
                // stamp and does not begin the pair again.
                auto [it, isNew] = manualPairs.try_emplace(key, pass);
                it->second = pass;
                if (!isNew) continue;
                manualPartners[key.first].push_back(key.second);
                manualPartners[key.second].push_back(key.first);
                began.push_back(key);
            }
        }
    }
    std::vector<std::pair<b2Fixture*, b2Fixture*>> ended;
    // A pair last stamped 6 during pass 7 was not seen this time. The keys are gathered first
    // because erasing inside this loop would invalidate its iterator.
    for (const auto& [key, seen] : manualPairs)
        if (seen != pass) ended.push_back(key);
    // In fixture order, as a run with the same allocations always gives them.
    std::sort(ended.begin(), ended.end());
    std::sort(began.begin(), began.end());
    for (const auto& key : ended) {
        manualPairs.erase(key);
        DropManualPartner(key.first, key.second);
        DropManualPartner(key.second, key.first);
        PairEnd(key.first, key.second);
    }
    for (const auto& key : began) PairBegin(key.first, key.second, nullptr);
}

void PhysicsWorldImpl::Deliver() {
    // Callbacks may end contacts (disabling colliders); those wait for the next round.
    std::vector<ContactEvent> batch;
    batch.swap(events);
    for (ContactEvent& e : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = (side == 0 ? e.a : e.b).get();
            Collider2D* other = (side == 0 ? e.b : e.a).get();
            // Checked per side at delivery time: a callback on the first side may have destroyed a
            // collider or switched off the second side's object.
            if (!self || !other || !Receives(self->gameObject())) continue;
            // The body's object is added only when it differs from the collider's own, so a
            // receiver on a shared object is not called twice.
            std::vector<GameObject*> objects{self->gameObject()};
            if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
                objects.push_back(rb->gameObject());
            if (e.trigger) {
                Ref<Collider2D> otherRef(other);
                for (GameObject* go : objects) {
                    ForEachReceiver(go, [&](Behaviour* b) {
                        // Looked up again for each receiver, as an earlier one may have destroyed
                        // the other collider.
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
            // Seen from the receiver: collider is the one it met, otherCollider is its own.
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = self->attachedRigidbody();
            col.gameObject = other->gameObject();
            // If a rests on b, the stored normal is (0,-1); a receives (0,1), pointing out of b
            // towards itself, and b receives (0,-1) unchanged.
            const float sign = side == 0 ? -1.0f : 1.0f;  // stored normals point from a to b
            for (const ContactPoint2D& p : e.points)
                col.contacts.push_back({p.point, p.normal * sign, p.separation});
            // The other side's velocity minus the receiver's own: with a moving at (3,0) and b at
            // rest, a is told (-3,0) and b (3,0).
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
