#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Collider2D;
class Transform;

/// A homing projectile. It follows its target until lifeTime passes or it loses the
/// target, then spins faster, shrinks away over deathEffectTime and is destroyed;
/// its collider goes off halfway through the fade.
class Bullet : public Behaviour {
public:
    Ref<Transform> target;
    float speed = 1.5f;
    float rotationSpeed = 90, deathRotationSpeed = 720;
    float lifeTime = 6, lifePassedTime = 0;
    float deathEffectTime = 0.6f, deathEffectTimeProgress = 0;
    Ref<Collider2D> myCollider;
    Vec3 baseScale{1, 1, 1};
    Vec2 lastFrameDir;
    float dirNMagnitued = 0;

    void SetMyTarget(Transform* t) { target = t; }
    void Die();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tv
