#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class CircleCollider2D;
class Dot;
class SpriteRenderer;
class StarCenter;
class Transform;

/// A star of an obstacle set. Touched by the ball it chases the ball, and when it
/// reaches it the star is counted (once), shrinks and is destroyed half a second
/// later. While idle it pulses in size and, with lerpAlpha, in glow brightness.
class Star : public Behaviour {
public:
    Ref<SpriteRenderer> mySpriteRenderer;  // the star sprite
    Ref<CircleCollider2D> circleCollider;
    Ref<SpriteRenderer> oreoSpriteR;  // the glow
    Ref<StarCenter> myStarCenter;

    bool badStar = false;
    float maxAlfa = 0.8f, minAlfa = 0.3f;
    float minV = 0.6f, maxV = 1.0f;
    float minScaleNormalized = 0.85f;
    float baseScaleX = 1, minBaseScaleX = 1;
    float timeToColorMin = 0.6f, timeToColorMax = 0.6f;
    float timeToScaleMin = 0.7f, timeToScaleMax = 0.7f;
    float timeToColorPassed = 0, percColor = 0;
    bool goToMaxColor = true;
    float timeToScalePassed = 0, percScale = 0;
    bool goToMaxScale = true;
    bool lerpAlpha = false;
    bool lerpScale = true;
    Color baseColor = Color::White();
    bool triggered = false;
    float timeTriggered = 0;
    float speedMultiplier = 0.6f;
    float timeTillMultiply = 0.4f;
    bool reachedTarget = false;
    Ref<Transform> target;
    Ref<Dot> dot;

    void TurnOffInteraction();
    void TurnOnInteraction();
    void SetMinMaxAlfas(float minAlfa_, float maxAlfa_) {
        minAlfa = minAlfa_;
        maxAlfa = maxAlfa_;
    }
    void SetMinMaxAlpha(float minAlpha, float maxAlpha) { SetMinMaxAlfas(minAlpha, maxAlpha); }
    void SetMinMaxV(float minV_, float maxV_) {
        minV = minV_;
        maxV = maxV_;
    }
    void SetBaseColor(Color c) { baseColor = c; }
    void ColorToValue(Color c);
    void ColorRandom();
    void ColorByHSVSet(Color c);
    void ColorBlack();
    void SetAplhaToValue(float alpha);

    /// The chase multiplier once it switches (close to the ball, or after timeTillMultiply).
    float ChaseMultiplier() const { return badStar ? 0.8f : 1.5f; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void PulseScale(float dt);
    void PulseBrightness(float dt);
    void Chase(float dt);
    void Reached();
    void Collapse();
    void SetCoreColor(Color c);
};

}  // namespace tv
