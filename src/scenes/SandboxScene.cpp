/*
 * Builds a small physics playground: a ball bounces between four walls at constant speed and flies
 * through stars that burst and move elsewhere. The build function creates everything once, after
 * which the two behaviours run it. ConstantSpeedBall resets the velocity on each physics step and
 * each bounce, and SandboxStar answers the trigger contact. The engine must already have its
 * Resources, since the build uses them unchecked.
 */
#include "scenes/SandboxScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Resources.h"

namespace tv {
namespace {

// Scene values: the field is 10 units tall, the walls sit just inside the view.
constexpr float kViewHalfHeight = 5.0f;
// Distances from the middle to the walls' centre lines. With a wall 0.16 thick, the inner faces
// lie at 2.47 and 4.67.
constexpr float kHalfWidth = 2.55f;
constexpr float kHalfHeight = 4.75f;
constexpr float kWall = 0.16f;
constexpr float kBallRadius = 0.25f;
constexpr float kBallSpeed = 4.5f;
constexpr int kStars = 6;

/// Keeps the ball at one speed: a bounce mirrors the direction about the contact
/// normal, and nothing (friction, restitution) may bleed speed away.
class ConstantSpeedBall : public Behaviour {
public:
    float speed = kBallSpeed;
    Vec2 initialDirection{0.6f, 0.8f};

    void Start() override {
        body_ = GetComponent<Rigidbody2D>();
        if (body_) body_->SetVelocity(initialDirection.Normalized() * speed);
    }
    // Works from the velocity saved before the contact, because the solver may already have
    // changed the body's. At the top wall, (2.7, 3.6) with normal (0, -1) becomes (2.7, -3.6),
    // still 4.5 long. A direction already leaving the surface isn't mirrored, as that would send
    // the ball back into it.
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (!body_ || c.contacts.empty()) return;
        Vec2 v = lastVelocity_.SqrLength() > 0 ? lastVelocity_ : body_->velocity();
        Vec2 n = c.contacts[0].normal;
        if (Vec2::Dot(v, n) < 0) v = Vec2::Reflect(v, n);
        body_->SetVelocity(v.Normalized() * speed);
    }
    void FixedUpdate() override {
        if (!body_) return;
        Vec2 v = body_->velocity();
        // A velocity near zero has no usable direction to normalise, so a stalled ball sets off
        // again in its initial direction.
        if (v.SqrLength() < 1e-6f) v = initialDirection;
        body_->SetVelocity(v.Normalized() * speed);
        // Saved for OnCollisionEnter2D, which needs the direction from before the bounce.
        lastVelocity_ = body_->velocity();
    }

private:
    Rigidbody2D* body_ = nullptr;
    Vec2 lastVelocity_;
};

/// A star that spins gently and, when the ball flies through it, bursts and
/// reappears somewhere else on the field.
class SandboxStar : public Behaviour {
public:
    void Update() override {
        float t = static_cast<float>(time().time) + phase_;
        transform()->SetLocalRotation(transform()->localRotation() + 40.0f * time().deltaTime);
        // Swings between 0.92 and 1.08, one pulse taking 2π / 4, about 1.57 seconds.
        float s = 1.0f + 0.08f * std::sin(t * 4.0f);
        transform()->SetLocalScale({s, s, 1});
    }
    // The collider isn't checked, as the ball is the only body in this scene that moves by
    // physics. The burst takes the star's position before the star jumps, and isn't its child, so
    // it stays where the hit happened.
    void OnTriggerEnter2D(Collider2D*) override {
        Scene* scene = gameObject()->scene();
        GameObject* fx = scene->CreateGameObject("StarBurst");
        fx->transform()->SetPosition(transform()->position());
        auto* burst = fx->AddComponent<ParticleBurst>();
        burst->SetStartColor({1.0f, 0.85f, 0.3f, 1});
        burst->SetCount(16);
        burst->SetSize(0.12f);
        burst->SetSortingOrder(5);
        if (auto* res = engine().Get<Resources>()) burst->SetTexture(res->LoadTexture("particle"));
        Random& r = engine().random();
        // Half a unit inside the wall lines: x stays within 2.05, so a star of radius 0.28 reaches
        // 2.33 and clears the inner face at 2.47.
        transform()->SetPosition({r.Range(-kHalfWidth + 0.5f, kHalfWidth - 0.5f),
                                  r.Range(-kHalfHeight + 0.5f, kHalfHeight - 0.5f), 0});
    }

private:
    float phase_ = 0;
};

// Sprite and collider share one size, so the ball bounces where the wall is drawn. Slicing keeps
// the corners' shape however long the wall is.
GameObject* MakeWall(Scene& scene, Resources& res, Vec2 center, Vec2 size) {
    GameObject* wall = scene.CreateGameObject("Wall");
    wall->transform()->SetPosition({center, 0});
    auto* sr = wall->AddComponent<SpriteRenderer>(res.LoadSprite("square", 64, {0.5f, 0.5f}, {13, 13, 13, 13}));
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize(size);
    sr->SetColor({0.35f, 0.55f, 0.95f, 0.9f});
    sr->SetSortingOrder(1);
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(0);
    return wall;
}

}  // namespace

void BuildSandboxScene(Scene& scene) {
    Resources& res = *scene.engine().Get<Resources>();

    GameObject* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(kViewHalfHeight);
    cam->SetBackgroundColor({0.03f, 0.04f, 0.09f, 1});

    GameObject* bg = scene.CreateGameObject("Background");
    bg->transform()->SetPosition({0, 0, 5});
    // At 48 pixels per unit the image is 5.625 x 10 units, and the scale below makes it about 7.03
    // x 11, a little taller than the 10-unit view.
    auto* bgr = bg->AddComponent<SpriteRenderer>(res.LoadSprite("background", 48));  // 270 x 480
    bgr->SetSortingOrder(-10);
    bg->transform()->SetLocalScale({1.25f, 1.1f, 1});  // covers wider screens than 9:16 too

    // The extra kWall closes the corners: 5.1 + 0.16 = 5.26 reaches 2.63 to each side, the outer
    // face of the side walls.
    MakeWall(scene, res, {0, kHalfHeight}, {2 * kHalfWidth + kWall, kWall});
    MakeWall(scene, res, {0, -kHalfHeight}, {2 * kHalfWidth + kWall, kWall});
    MakeWall(scene, res, {-kHalfWidth, 0}, {kWall, 2 * kHalfHeight + kWall});
    MakeWall(scene, res, {kHalfWidth, 0}, {kWall, 2 * kHalfHeight + kWall});

    Random& r = scene.engine().random();
    for (int i = 0; i < kStars; ++i) {
        GameObject* star = scene.CreateGameObject("Star");
        star->transform()->SetPosition({r.Range(-kHalfWidth + 0.5f, kHalfWidth - 0.5f),
                                        r.Range(-kHalfHeight + 0.5f, kHalfHeight - 0.5f), 0});
        // A child of the star, so it spins, pulses and jumps along with it, drawn one layer below.
        GameObject* glow = scene.CreateGameObject("Glow", star->transform());
        auto* gr = glow->AddComponent<SpriteRenderer>(res.LoadSprite("star_glow", 120));
        gr->SetColor({1, 0.9f, 0.5f, 0.55f});
        gr->SetSortingOrder(2);
        auto* sr = star->AddComponent<SpriteRenderer>(res.LoadSprite("star", 213));
        sr->SetSortingOrder(3);
        auto* col = star->AddComponent<CircleCollider2D>();
        col->SetRadius(0.28f);
        // A trigger reports the ball without deflecting it.
        col->SetIsTrigger(true);
        star->AddComponent<SandboxStar>();
    }

    GameObject* ball = scene.CreateGameObject("Ball");
    ball->SetTag("Player");
    ball->transform()->SetPosition({-0.8f, -2.5f, 0});
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->SetTime(0.35f);
    // 0.45 units, slightly narrower than the 0.5-unit ball.
    trail->SetStartWidth(2 * kBallRadius * 0.9f);
    trail->SetStartColor({0.45f, 0.9f, 1.0f, 0.55f});
    trail->SetEndColor({0.2f, 0.5f, 1.0f, 0});
    trail->SetSortingOrder(4);
    // 46 pixels of the sprite span the collider's radius, which gives 184 pixels per unit; the
    // picture follows if kBallRadius changes.
    auto* br = ball->AddComponent<SpriteRenderer>(res.LoadSprite("ball_cyan", 46.0f / kBallRadius));
    br->SetSortingOrder(6);
    auto* body = ball->AddComponent<Rigidbody2D>();
    // Sweeps the ball's path, so it can't skip through a thin wall between two steps.
    body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    body->SetFreezeRotation(true);
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetRadius(kBallRadius);
    circle->SetFriction(0);
    circle->SetBounciness(1);
    ball->AddComponent<ConstantSpeedBall>();
}

}  // namespace tv
