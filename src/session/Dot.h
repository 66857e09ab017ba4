#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class AudioClip;
class CameraMover;
class CircleCollider2D;
class GameObject;
class LineSpriteDrawer;
class Rigidbody2D;
class ScoreManager;
class Sprite;
class SpriteRenderer;
class TrailRenderer;

/// The glowing ball. It flies at a constant speed along its facing direction
/// and mirrors that direction about the normal of whatever it touches. Its
/// health is a colour level raised by stars and lowered by spikes; it dies when
/// it leaves the view (or vanishes after its last health).
class Dot : public Behaviour {
public:
    static Ref<Dot> Instance;

    // Scene setup.
    Ref<Rigidbody2D> myRigidbody;
    Ref<CircleCollider2D> myCollider;
    Ref<SpriteRenderer> mySpriteRenderer;
    Ref<TrailRenderer> myTrailRenderer;
    Ref<GameObject> myVisual;
    Template particleBangPref;
    Ref<CameraMover> camMover;
    Ref<ScoreManager> scoreManager;

    float velocity = 2;
    bool ignoreGlobalSettings = false;
    int stepToColor = 5;
    std::vector<Color> colors;
    std::vector<std::shared_ptr<Sprite>> levelSprites;
    int health = 1;
    int maxHealth = 1;
    int healthColorStars = 0;
    int maxCountStars = 0;
    int nextStarReach = 0;
    float hitInvinsibilityTimeout = 1;
    float hitInvinsibilityCounter = 0;
    bool invinsibleAfterHit = false;
    float gameOverDelay = 1;
    bool dead = false;
    bool manuallyDisabledRenderers = false;
    int notReflect1 = -1, notReflect2 = -1;
    int drawBoxSoftLayer = -1, drawBoxHardLayer = -1;
    Ref<LineSpriteDrawer> lastReflectedLine;
    std::vector<std::shared_ptr<AudioClip>> reflectNormalSounds, reflectSlowSounds;
    std::shared_ptr<AudioClip> healthAddSound;

    Event<LineSpriteDrawer*> OnReflected;
    Event<> OnDotDied;

    void Init();
    void GrabSettingsFromGlobalScript();
    void RotateGloableAngle(float angle);
    void GiveVelocity(float v);
    void SetVelocity(float v) { velocity = v; }
    void AddToVelocity(float a) { velocity += a; }
    void SetOnPosition(float y);
    void StarCollected();
    void AddHealth(int amount, bool withSound);
    bool HealthIsMax() const { return health == maxHealth; }
    void MinusHealth(int amount = 1);
    void Hide();
    void DisableRenderers();
    void EnableRenderers();
    void CleanLasRelatedLine() { lastReflectedLine.Reset(); }
    [[nodiscard]] Connection SubscribeToOnReflected(const Object* owner, std::function<void(LineSpriteDrawer*)> h) {
        return OnReflected.Subscribe(owner, std::move(h));
    }
    [[nodiscard]] Connection SubscribeToOnDotDied(const Object* owner, std::function<void()> h) {
        return OnDotDied.Subscribe(owner, std::move(h));
    }
    void CauseGameOver();
    /// The facing direction (local x axis).
    Vec2 Facing() const;
    /// The ball's renderer stopped being visible to every camera.
    void VisualBecameInvisible();

    // The colour level, from the star count (pure, for the colour rules).
    static int TailColorIndex(int stars, int step) { return (stars + step) / (2 * step); }
    static int BodyColorIndex(int stars, int step) { return stars / (2 * step); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnBecameInvisible() override { VisualBecameInvisible(); }

private:
    void InitializeColorForDot();
    void CheckColorForDot();
    void MakeHitEffect(Color c);
    void SizeChange();
    void LookUpLayers();
    Connection pauseExitConn_;
};

/// Holds a scene reference to the ball; the first instance keeps the place.
class DotInfo : public Behaviour {
public:
    static Ref<DotInfo> Instance;
    Ref<Dot> dot;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Sits on the ball's visual child and passes its renderer's visibility on.
class DotVisual : public Behaviour {
public:
    Ref<Dot> dot;

protected:
    void OnBecameInvisible() override {
        if (Dot* d = dot.get()) d->VisualBecameInvisible();
    }
};

}  // namespace tv
