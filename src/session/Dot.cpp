/*
 * Moves the ball, keeps its colour level and ends the game when it dies. The object's rotation is
 * the direction of flight: a collision turns the rotation, and GiveVelocity derives the body's
 * velocity from it. The star count, measured in steps of stepToColor, decides health, trail colour
 * and sprite, and the sprite's size then sets the collider. Death goes through
 * VisualBecameInvisible, whose timer calls CauseGameOver to tell the session and destroy the ball.
 */
#include "session/Dot.h"

#include <algorithm>
#include <cmath>

#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "hud/ScoreManager.h"
#include "playfield/CameraMover.h"
#include "session/GlobalData.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace tv {

Ref<Dot> Dot::Instance;
Ref<DotInfo> DotInfo::Instance;

// A later instance removes itself with its whole object, so the first keeps the place; OnDestroy
// therefore clears only its own entry.
void DotInfo::Awake() {
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void DotInfo::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void Dot::Awake() { Instance = this; }

void Dot::OnEnable() {
    pauseExitConn_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [this] { GrabSettingsFromGlobalScript(); });
    GrabSettingsFromGlobalScript();
}

void Dot::OnDisable() { pauseExitConn_.Disconnect(); }

void Dot::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void Dot::Init() {
    Log::Info("dot init");
    health = 1;
    GrabSettingsFromGlobalScript();
    InitializeColorForDot();
    CheckColorForDot();
    // The rotation must be set before GiveVelocity, which reads Facing. 120 degrees heads up and
    // to the left, about (-0.5, 0.87).
    RotateGloableAngle(120);
    GiveVelocity(velocity);
    LookUpLayers();
}

void Dot::LookUpLayers() {
    PhysicsWorld* w = engine().Get<PhysicsWorld>();
    if (!w) return;
    notReflect1 = w->NameToLayer("NotReflect");
    notReflect2 = w->NameToLayer("NotReflect2");
    drawBoxSoftLayer = w->NameToLayer("DrawBoxSoft");
    drawBoxHardLayer = w->NameToLayer("DrawBoxHard");
}

// The new speed is only stored here and reaches the body at the next GiveVelocity. A changed step
// size restarts the star count, because the old count was measured in the old steps.
void Dot::GrabSettingsFromGlobalScript() {
    if (!GlobalData::developerSettingsOn) return;
    if (!ignoreGlobalSettings) velocity = GlobalData::ballSpeed;
    if (stepToColor != GlobalData::stepToColor && !ignoreGlobalSettings) {
        stepToColor = GlobalData::stepToColor;
        healthColorStars = 0;
        InitializeColorForDot();
        CheckColorForDot();
    }
}

void Dot::RotateGloableAngle(float angle) {
    transform()->SetRotation(angle);
    // The visual is turned back by the same angle, so the picture stays upright while the ball's
    // object turns.
    if (GameObject* v = myVisual.get()) v->transform()->SetLocalRotation(-angle);
}

Vec2 Dot::Facing() const { return transform()->right().Normalized(); }

void Dot::GiveVelocity(float v) {
    velocity = v;
    if (Rigidbody2D* rb = myRigidbody.get()) rb->SetVelocity(Facing() * v);
}

void Dot::InitializeColorForDot() {
    const int n = static_cast<int>(colors.size());
    const int s = std::max(1, stepToColor);
    // The count stops where health equals the number of colours: 4 colours and a step of 5 give
    // 30, and 30 / 10 + 1 is 4.
    maxCountStars = (2 * n - 2) * s;
    nextStarReach = s;
}

// The trail runs one step ahead of the body. With a step of 5, 5 stars give trail 1 and body 0, 10
// stars give 1 and 1, 15 stars give 2 and 1.
void Dot::CheckColorForDot() {
    const int s = std::max(1, stepToColor);
    const int c = std::max(0, healthColorStars);
    if (TrailRenderer* trail = myTrailRenderer.get(); trail && !colors.empty()) {
        const size_t i = std::min(static_cast<size_t>(TailColorIndex(c, s)), colors.size() - 1);
        trail->SetStartColor(colors[i].WithAlpha(0.7f));
    }
    if (SpriteRenderer* sr = mySpriteRenderer.get(); sr && !levelSprites.empty()) {
        const size_t i = std::min(static_cast<size_t>(BodyColorIndex(c, s)), levelSprites.size() - 1);
        sr->SetSprite(levelSprites[i]);
    }
}

void Dot::StarCollected() {
    const int s = std::max(1, stepToColor);
    healthColorStars = std::max(0, std::min(healthColorStars + 1, maxCountStars));
    if (ScoreManager* sm = scoreManager.get()) sm->AddStar();
    if (healthColorStars < nextStarReach) return;
    nextStarReach += s;
    // Every second step raises the health: with a step of 5, 5 stars still give 1 and 10 give 2.
    // The comparison below means that a star can never lower it.
    const int h = healthColorStars / (2 * s) + 1;
    const bool grew = h > health;
    if (grew) health = h;
    if (grew) ISoundPlayer::Play(engine(), healthAddSound);
    CheckColorForDot();
    if (grew) SizeChange();
}

void Dot::AddHealth(int amount, bool withSound) {
    const int s = std::max(1, stepToColor);
    health += amount;
    // The lowest star count of the new health, so progress towards the next level is dropped:
    // health 4 with a step of 5 gives 30, and the next step comes at 35.
    healthColorStars = (2 * health - 2) * s;
    nextStarReach = healthColorStars + s;
    if (withSound) ISoundPlayer::Play(engine(), SoundName::HealthUpgraded);
    CheckColorForDot();
    SizeChange();
}

// Takes one health whatever amount is passed; further hits are ignored until Update ends the
// invincible time.
void Dot::MinusHealth(int) {
    if (invinsibleAfterHit) return;
    invinsibleAfterHit = true;
    health -= 1;
    if (health <= 0) {
        gameOverDelay = 1.3f;
        MakeHitEffect(colors.empty() ? Color::White() : colors.front());
        // Vanishing counts as leaving the view: that schedules the game over.
        VisualBecameInvisible();
        gameObject()->SetActive(false);
        return;
    }
    const int s = std::max(1, stepToColor);
    healthColorStars = (2 * health - 2) * s;
    nextStarReach = healthColorStars + s;
    CheckColorForDot();
    // After the loss the health is the index of the colour just left: going from 3 to 2 picks
    // colors[2].
    const size_t i = static_cast<size_t>(health);
    MakeHitEffect(i < colors.size() ? colors[i] : Color::White());
    SizeChange();
}

void Dot::Update() {
    if (!invinsibleAfterHit) return;
    hitInvinsibilityCounter += time().deltaTime;
    if (hitInvinsibilityCounter >= hitInvinsibilityTimeout) {
        invinsibleAfterHit = false;
        hitInvinsibilityCounter = 0;
    }
}

void Dot::MakeHitEffect(Color c) {
    if (CameraMover* cm = camMover.get()) cm->Shake();
    if (!particleBangPref) return;
    GameObject* fx = gameObject()->scene()->Instantiate(particleBangPref);
    if (!fx) return;
    fx->transform()->SetPosition(transform()->position());
    if (ParticleBurst* p = fx->GetComponent<ParticleBurst>()) p->SetStartColor(c);
}

// Takes the radius from the current sprite, so the sprite must be changed first: 128 pixels at 100
// per unit give 0.64. Trail width and time are scaled by the same ratio as the radius.
void Dot::SizeChange() {
    SpriteRenderer* sr = mySpriteRenderer.get();
    CircleCollider2D* col = myCollider.get();
    if (!sr || !col || !sr->sprite()) return;
    const auto& sp = sr->sprite();
    const float oldR = col->radius();
    const float newR = static_cast<float>(sp->rect().width) / sp->pixelsPerUnit() * 0.5f;
    col->SetRadius(newR);
    if (TrailRenderer* trail = myTrailRenderer.get(); trail && oldR > 0) {
        trail->SetStartWidth(trail->startWidth() * newR / oldR);
        trail->SetTime(trail->time() * newR / oldR);
    }
}

void Dot::Hide() {
    DisableRenderers();
    velocity = 0;
    if (Rigidbody2D* rb = myRigidbody.get()) {
        rb->SetVelocity({0, 0});
        rb->SetIsKinematic(true);
    }
    if (CircleCollider2D* c = myCollider.get()) c->SetEnabled(false);
}

void Dot::DisableRenderers() {
    // Set before the renderers go off, so that their vanishing is not taken for leaving the view.
    manuallyDisabledRenderers = true;
    if (TrailRenderer* t = myTrailRenderer.get()) t->SetEnabled(false);
    if (SpriteRenderer* s = mySpriteRenderer.get()) s->SetEnabled(false);
}

void Dot::EnableRenderers() {
    if (TrailRenderer* t = myTrailRenderer.get()) {
        t->Clear();
        t->SetEnabled(true);
    }
    if (SpriteRenderer* s = mySpriteRenderer.get()) s->SetEnabled(true);
    manuallyDisabledRenderers = false;
}

void Dot::SetOnPosition(float y) {
    const Vec3 p = transform()->position();
    transform()->SetPosition({p.x, y, p.z});
    DisableRenderers();
    EnableRenderers();
    RotateGloableAngle(120);
    GiveVelocity(velocity);
}

void Dot::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contacts.empty()) return;
    GameObject* other = collision.gameObject.get();
    Collider2D* otherCol = collision.collider.get();
    if (otherCol) other = otherCol->gameObject();
    if (!other) return;
    if (other->layer() == notReflect1 || other->layer() == notReflect2) return;
    LineSpriteDrawer* d = nullptr;
    if (Transform* parent = other->transform()->parent()) d = parent->gameObject()->GetComponent<LineSpriteDrawer>();
    // A second contact with the same line keeps the direction, since mirroring again would turn
    // the ball back through the line. Other surfaces give null here and so always mirror.
    const bool same = d && lastReflectedLine.get() == d;
    lastReflectedLine = d;
    const Vec2 n = collision.contacts.front().normal;
    const Vec2 r = Vec2::Reflect(Facing(), n);
    // Facing 120 degrees and a wall normal of (1, 0) give (0.5, 0.87), which is 60 degrees.
    const float angle = std::atan2(r.y, r.x) * 57.29578f;
    if (!same) RotateGloableAngle(angle);
    GiveVelocity(velocity);
    if (ISoundPlayer* s = ISoundPlayer::Of(engine()))
        s->PlayRandomSound(PauseAndTimeManager::IsTimeSlowed() ? reflectSlowSounds : reflectNormalSounds);
    if (!same) OnReflected.Emit(d);
}

void Dot::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Spike")) return;
    MinusHealth(1);
    ISoundPlayer::Play(engine(), SoundName::SpikeDamage);  // also while invincible
}

void Dot::VisualBecameInvisible() {
    if (manuallyDisabledRenderers || dead) return;
    dead = true;
    // Owned by no object: the ball's own object may be inactive by then.
    Ref<Dot> self(this);
    engine().timers().Add(ObjectId{}, "CauseGameOver", gameOverDelay, 0, [self] {
        if (Dot* d = self.get()) d->CauseGameOver();
    });
}

// Listeners run while Instance still points to the ball: GameSceneManager::DotDied returns without
// it and saves the height through it. So the reset and the destruction come last.
void Dot::CauseGameOver() {
    Log::Info("cause game over");
    OnDotDied.Emit();
    if (PlaySession* ps = PlaySession::Instance.get()) {
        ps->dotYOnDeath = transform()->position().y;
        ps->DotDied();
    }
    if (Instance.get() == this) Instance.Reset();
    Destroy(gameObject());
}

}  // namespace tv
