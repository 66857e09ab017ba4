#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

/// A loose square the ball can knock about. While resting it may flicker; hit hard
/// enough (once) it gives a star's score, drops behind the other objects, stops
/// reflecting lines, shrinks by the speed of the hit and finally disappears.
class PixelSquare : public Behaviour {
public:
    Ref<SpriteRenderer> mySpriteRenderer;
    Ref<Rigidbody2D> myRigidbody;
    Ref<Collider2D> myCollider;
    bool reachedCriticalVel = false;
    bool flicker = true;
    bool goToMax = true;
    float timeToColorPassed = 0, perc = 0;
    float timeToColorMax = 0.8f, timeToColorMin = 0.8f;
    float minAlfa = 0.35f, maxAlfa = 0.9f;
    Color baseColor = Color::White();
    float scaleSpeed = 8;
    Vec3 baseScale{1, 1, 1};
    float alphaBackup = 0;

    /// Touches that play the pixel sound (heard when there is a sound manager, at most every 0.05 s).
    int touchSoundsRequested = 0;

    void ChangeMyColor(bool black);
    void ChangeToSpecialColor(Color c);
    void SetAlpha1();
    void SetAlphaFromBackup();
    float CountFinalScalePerc(float speed) const { return (100 - 3 * speed * scaleSpeed) * 0.01f; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void HitHard(float speed);
    void SetAlpha(float a);
};

}  // namespace tv
