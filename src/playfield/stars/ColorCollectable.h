#pragma once
#include <memory>
#include <optional>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hud/ColorNumberStyle.h"

namespace tv {

class AudioClip;
class ColorPickupReceiver;
class SpriteRenderer;
class Transform;

/// A colour pickup: one colour target of the level. Touched by the ball it reports
/// the colour collected, sticks to the ball for a moment, flies into its indicator,
/// reports the indicator filled and is destroyed at the end of its glow loop.
/// Leaving the view before it is collected destroys it (reported as destroyed).
class ColorCollectable : public Behaviour {
public:
    int index = ColorIndex::kInvalidIndex;
    /// The colour target manager; it must implement ColorPickupReceiver.
    Ref<Behaviour> colorManager;
    Ref<SpriteRenderer> mySpriteRenderer, colorInsideSr, myGlowSr, myGlowSr2;
    /// The colour's number on the pickup (kept upright while the pickup spins), optional.
    Ref<SpriteRenderer> myNumberSr;
    ColorNumberStyle numberStyle;
    float rotateSpeed = 90;
    float followSpeedMult = 2.5f;
    float ratInsideToOutside = 0.8f;
    /// Length of the flight from the ball to the indicator, in game seconds.
    static constexpr float kFlightSeconds = 0.5f;
    float glowLoopLength = 0.8f;  // seconds of one glow pulse
    bool glowAnimatorOn = false;
    Ref<Transform> target;
    bool collected = false, goAfterTarget = false, positionArranged = false;
    Ref<Transform> myIndicUI;
    std::shared_ptr<AudioClip> collectedSound;

    void SetColor(Color c);
    /// The colour this pickup stands for; its number shows index + 1.
    void SetIndex(int i);
    void SetColorManager(Behaviour* m) { colorManager = m; }

protected:
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnBecameInvisible() override;

private:
    ColorPickupReceiver* Receiver() const;
    void Collect();
    Routine Stick();
    void FlyToPanel();
    void ScaleIntoIndicator();
    /// Where the indicator sits in the world this frame (it is on a screen-space
    /// canvas while the camera climbs), or nullopt without indicator or camera.
    std::optional<Vec2> IndicatorWorldPoint() const;
    void GlowLoop(float dt);
    float glowTime_ = 0;
    bool flying_ = false;
    float flightTime_ = -1;  // seconds into the flight to the indicator; < 0 when not flying
    bool scalingIn_ = false;
    Vec2 flightStart_;
    bool destroyedReported_ = false;
};

}  // namespace tv
