#pragma once
// The Box2D side of PhysicsWorld, shared by the physics module's sources only.
// Nothing outside src/engine/physics includes this file.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"

namespace tv {

class Collider2D;
class Engine;
class Rigidbody2D;

/// A Transform's placement as the physics sees it: world position and rotation.
struct Pose {
    Vec2 p;
    float deg = 0;
    bool operator==(const Pose&) const = default;
};

struct ColliderSlot {
    Collider2D* collider = nullptr;  // registered colliders always unregister before they go
    b2Body* body = nullptr;          // its own static body when rigid < 0
    int rigid = -1;
    std::vector<b2Fixture*> fixtures;
    Transform::Affine rel;  // collider space -> body space, as last built
    Pose ownPose;
    uint32_t seenVersion = 0;  // the Transform's worldVersion() when last synced
    bool seen = false;
    int layer = 0;
    bool dirty = true;  // attachment and shape to be (re)built
    bool alive = false;
};

struct RigidSlot {
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    std::vector<int> riders;  // slots of the colliders carried by this body
    Pose pose;  // the Transform's pose when last synced
    bool massDirty = true;
    bool move = false, moveRot = false;
    Vec2 moveTarget;
    float moveTargetDeg = 0;
    b2Vec2 savedVelocity{0, 0};
    float savedAngular = 0;
    bool restore = false;
    bool alive = false;
};

struct ColliderPairKey {
    uint64_t a = 0, b = 0;
    bool operator==(const ColliderPairKey&) const = default;
};
struct ColliderPairHash {
    size_t operator()(const ColliderPairKey& k) const {
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};
struct FixturePairHash {
    size_t operator()(const std::pair<b2Fixture*, b2Fixture*>& p) const {
        return std::hash<uintptr_t>()(reinterpret_cast<uintptr_t>(p.first) * 0x9E3779B97F4A7C15ull ^
                                      reinterpret_cast<uintptr_t>(p.second));
    }
};
struct ColliderPairState {
    int count = 0;  // touching fixture pairs
    bool trigger = false;
};

/// A pair of colliders that began or stopped touching; points and normal from a towards b.
struct ContactEvent {
    bool enter = true;
    bool trigger = false;
    Ref<Collider2D> a, b;
    std::vector<ContactPoint2D> points;
    Vec2 velocityA, velocityB;
};

struct PhysicsWorldImpl final : b2ContactListener, b2ContactFilter {
    explicit PhysicsWorldImpl(Engine& e);

    Engine& engine;
    b2World world;
    int velocityIterations = 8;
    int positionIterations = 3;
    float lastDt = 0.02f;

    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<RigidSlot> rigids;
    std::vector<int> freeRigids;
    bool anyDirty = false;

    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> layerMasks;  // bit j of entry i: layers i and j collide

    std::unordered_map<ColliderPairKey, ColliderPairState, ColliderPairHash> pairs;
    std::vector<ContactEvent> events;
    // Trigger overlaps between non-dynamic bodies found by our own pass (lower fixture
    // first), with the pass that last saw them, and each fixture's partners in them.
    std::unordered_map<std::pair<b2Fixture*, b2Fixture*>, uint64_t, FixturePairHash> manualPairs;
    std::unordered_map<b2Fixture*, std::vector<b2Fixture*>> manualPartners;
    uint64_t manualPass = 0;

    // Bodies (PhysicsBodies.cpp).
    int AddCollider(Collider2D* c);
    void RemoveCollider(int slot);
    int AddRigid(Rigidbody2D* rb);
    void RemoveRigid(int slot);
    void Flush();
    void Build(int slot);
    void DestroyFixtures(ColliderSlot& cs);
    void ApplyMass(RigidSlot& rs);
    void MarkSubtreeDirty(Rigidbody2D* rb);
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    void RefilterAll();
    b2Body* BodyOf(const Collider2D* c) const;
    b2Body* BodyOf(const Rigidbody2D* rb) const;

    // Contacts (PhysicsContacts.cpp).
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void PairBegin(b2Fixture* fa, b2Fixture* fb, b2Contact* contact);
    void PairEnd(b2Fixture* fa, b2Fixture* fb);
    void PurgeManual(b2Fixture* f);
    void PurgeManual(b2Body* body);
    void DropManualPartner(b2Fixture* of, b2Fixture* partner);
    void FindStaticTriggerOverlaps();
    void Deliver();

    bool LayersCollide(int a, int b) const;
    ColliderSlot* SlotOf(const b2Fixture* f);
    static Pose PoseOf(const Transform* t) { return {t->position().xy(), t->rotation()}; }
    static b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
    static Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
};

}  // namespace tv
