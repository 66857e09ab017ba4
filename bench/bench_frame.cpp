// A busy frame through the whole runtime, minus drawing: 200 dynamic bodies
// bouncing in a box plus 100 static sprites (300 sprite renderers in all),
// headless at 540x960. Drawing itself is measured against bare SDL in bench_render.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Resources.h"
#include "host/TestHost.h"

namespace {

// Builds a walled field of moving balls and still stars, then times whole host steps over it. The
// scene is registered by name, built through the load and run for a while before timing starts. On
// each fixed step KeepSpeed resets its ball's speed to 3 and keeps the direction, so collisions
// cannot slow the field down and later frames stay as busy as early ones.
class KeepSpeed : public tv::Behaviour {
public:
    void FixedUpdate() override {
        // Looked up once and kept. The scene builder adds the body before this behaviour, so the
        // first fixed step finds it.
        if (!body_) body_ = GetComponent<tv::Rigidbody2D>();
        tv::Vec2 v = body_->velocity();
        // A velocity of (0.3, 0.4) has length 0.5 and becomes (1.8, 2.4). Below a speed of about
        // 0.001 there is no usable direction, so the ball is left alone.
        if (v.SqrLength() > 1e-6f) body_->SetVelocity(v.Normalized() * 3.0f);
    }

private:
    tv::Rigidbody2D* body_ = nullptr;
};

void BuildBusyField(tv::Scene& s) {
    tv::Resources& res = *s.engine().Get<tv::Resources>();
    tv::GameObject* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<tv::Camera>()->SetOrthographicSize(5);
    auto wall = [&](tv::Vec2 c, tv::Vec2 size) {
        tv::GameObject* w = s.CreateGameObject("Wall");
        w->transform()->SetPosition({c, 0});
        w->AddComponent<tv::BoxCollider2D>()->SetSize(size);
    };
    // Inner faces lie at 4.8 and 2.6 from the centre. Balls start at most 4.6 and 2.4 out with
    // radius 0.1, so none begins inside a wall.
    wall({0, 4.9f}, {6, 0.2f});
    wall({0, -4.9f}, {6, 0.2f});
    wall({-2.7f, 0}, {0.2f, 10});
    wall({2.7f, 0}, {0.2f, 10});
    auto ball = res.LoadSprite("ball_green", 300);
    auto star = res.LoadSprite("star", 300);
    tv::Random& r = s.engine().random();
    for (int i = 0; i < 200; ++i) {
        tv::GameObject* go = s.CreateGameObject("Ball");
        go->transform()->SetPosition({r.Range(-2.4f, 2.4f), r.Range(-4.6f, 4.6f), 0});
        go->AddComponent<tv::SpriteRenderer>(ball);
        auto* body = go->AddComponent<tv::Rigidbody2D>();
        body->SetVelocity({r.Range(-3.0f, 3.0f), r.Range(-3.0f, 3.0f)});
        auto* c = go->AddComponent<tv::CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetBounciness(1);
        c->SetFriction(0);
        go->AddComponent<KeepSpeed>();
    }
    // Stars get no body or collider, so they add sprite and transform work but no contacts.
    for (int i = 0; i < 100; ++i) {
        tv::GameObject* go = s.CreateGameObject("Star");
        go->transform()->SetPosition({r.Range(-2.4f, 2.4f), r.Range(-4.6f, 4.6f), 0});
        go->transform()->SetRotation(r.Range(0.0f, 360.0f));
        go->AddComponent<tv::SpriteRenderer>(star);
    }
}

void BM_BusyFrameWithoutDrawing(benchmark::State& state) {
    tv::test::TestHost host;  // no window: cameras and visibility run, nothing is drawn
    host.engine().scenes().Register("Busy", BuildBusyField);
    host.Load("Busy");
    host.Step(30);
    for (auto _ : state) host.Step();
    state.counters["behaviours"] = static_cast<double>(host.engine().behaviourCount());
}
BENCHMARK(BM_BusyFrameWithoutDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
