#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

class PhysicsWorld;
struct PhysicsWorldImpl;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Continuous also sweeps the body against other moving bodies (a fast ball);
/// against static colliders every dynamic body is swept anyway.
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

/// A simulated body. The object's Transform follows the body after each step;
/// moving the Transform from game code teleports the body before the next step.
/// The colliders of the object and of its children ride on it (unless a child has
/// a body of its own). Settings made before the body joins the simulation are kept
/// and applied when it does. Angles are degrees, counter-clockwise.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  ///< degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplies the world's gravity; 0 by default, so nothing falls unless asked to.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    /// Off: the body and its colliders leave the simulation (no contacts, no motion).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m);

    /// The body's pose (the Transform's while the body is not simulated).
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to `p` during the next step, sweeping through what lies between
    /// (a kinematic mover pushes dynamic bodies); its velocity is restored afterwards.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 0;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
};

}  // namespace tv
