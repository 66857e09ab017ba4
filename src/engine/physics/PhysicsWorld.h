#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/Collision2D.h"

namespace tv {

class Collider2D;
class Engine;
class Rigidbody2D;
struct PhysicsWorldImpl;

/// The 2D physics world (Box2D underneath; 1 world unit = 1 metre), published as a
/// service by its constructor; the owner adds it with engine.AddSystem and must keep
/// it alive while the engine runs.
///
/// Each fixed step (after every FixedUpdate):
///  1. bodies and colliders that joined, left or changed are brought up to date;
///     Transforms moved by game code (or by their parents) teleport their bodies;
///  2. the world steps by the fixed dt;
///  3. dynamic and moving kinematic bodies write their pose back to their Transforms;
///  4. trigger overlaps between two non-dynamic bodies are found (below);
///  5. contacts that began or ended are delivered, in the order they happened.
///
/// Contact rules:
///  - Enter/Exit are per pair of colliders (a collider made of several pieces gives
///    one Enter when its first piece touches, one Exit when its last piece leaves).
///  - Collisions (neither collider a trigger) need a dynamic body on one side.
///    Trigger overlaps need a Rigidbody2D (of any type) on at least one side: the
///    physics pairs nothing between two non-dynamic bodies, so after each step the
///    world checks the shapes of kinematic bodies against static and kinematic
///    colliders itself and reports trigger overlaps found that way like any other.
///    Two colliders without bodies never report anything.
///  - Both sides hear of it: OnCollisionEnter2D/Exit2D or OnTriggerEnter2D/Exit2D go
///    to every enabled Behaviour on the collider's object and, when the collider rides
///    on a body of another object, on the body's object as well.
///  - Normals point from the other collider towards the receiver (ContactPoint2D).
///  - Nothing is delivered to an inactive object or one asked to be destroyed.
///    A collider that is disabled or deactivated ends its contacts: the other side
///    gets its Exit after the next step. A collider that was destroyed is gone by
///    then, so its partners get no Exit for it; nobody is handed a dead collider.
///  - Layers come from GameObject::layer(); pairs of layers can ignore each other.
///
/// @warning No body or collider may be created, changed or destroyed from inside the
/// physics step; contact callbacks run after it, where anything goes.
class PhysicsWorld : public System {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(Engine& engine, float dt) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    void SetIterations(int velocityIterations, int positionIterations);

    // Layers: 32 of them, 0 is "Default".
    void SetLayerName(int layer, std::string name);
    const std::string& LayerName(int layer) const;
    /// The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Mask with the bits of the named layers (unknown names add nothing).
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries, answered on the current state (pending changes are applied first).
    /// Colliders overlapping the circle, nearest first (distance from the centre to
    /// the collider's surface, 0 inside), at most `maxResults`.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              int maxResults = std::numeric_limits<int>::max(),
                                              uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    /// The first collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    /// The nearest collider along the ray within `distance`. A ray that starts inside
    /// a collider does not hit that collider.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    /// Bodies currently in the simulation (tests, diagnostics).
    int bodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

    Engine& engine_;
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace tv
