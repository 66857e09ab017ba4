/*
 * Moves a projectile towards its target each frame and, once there is no target, shrinks it and
 * destroys it. The target reference is the switch between the two: Die clears it and the next
 * Update takes the fading branch.
 */
#include "playfield/obstacles/Bullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace tv {

void Bullet::Start() {
    baseScale = transform()->localScale();
    if (!myCollider) myCollider = GetComponent<Collider2D>();
}

void Bullet::Die() {
    target.Reset();
    rotationSpeed = deathRotationSpeed;
}

void Bullet::Update() {
    const float dt = time().deltaTime;
    transform()->SetLocalRotation(transform()->localRotation() + rotationSpeed * dt);
    if (Transform* t = target.get()) {
        const Vec2 d = t->position().xy() - transform()->position().xy();
        dirNMagnitued = d.Length();
        lastFrameDir = d.Normalized();
        // Capped at the remaining distance so a long frame cannot overshoot: speed 1.5 and dt 0.1
        // give 0.15, or 0.05 if only that is left.
        const float step = std::min(speed * dt, dirNMagnitued);
        transform()->Translate(Vec3(lastFrameDir * step, 0));
    } else {
        if (speed <= deathRotationSpeed) speed += dt;
        deathEffectTimeProgress += dt;
        if (deathEffectTimeProgress >= deathEffectTime / 2)
            if (Collider2D* c = myCollider.get()) c->SetEnabled(false);
        if (deathEffectTimeProgress >= deathEffectTime) {
            Destroy(gameObject());
            return;
        }
        const float k = std::clamp(1 - deathEffectTimeProgress / deathEffectTime, 0.0f, 1.0f);
        transform()->SetLocalScale(baseScale * k);
    }
    lifePassedTime += dt;
    // The target check keeps Die from running again on each frame of the fade.
    if (lifePassedTime >= lifeTime && target) Die();
}

}  // namespace tv
