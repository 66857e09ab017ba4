// Physics frame cost: 200 balls bouncing in a box, stepped through the engine with
// 200 trivial behaviours, against a bare Box2D world doing the same.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBalls = 200;
constexpr float kHalf = 10;  // the box is 20 x 20
constexpr float kRadius = 0.2f;

class Spin : public tv::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};

// Deterministic starting places and velocities shared by both benchmarks.
struct Start {
    float x, y, vx, vy;
};
std::vector<Start> Starts() {
    std::vector<Start> s;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBalls; ++i) {
        float x = -kHalf + 1 + (i % 20) * 0.9f, y = -kHalf + 1 + (i / 20) * 1.8f;
        s.push_back({x, y, (next() - 0.5f) * 12, (next() - 0.5f) * 12});
    }
    return s;
}

template <class F>
void TimeEach(benchmark::State& state, F&& frame) {
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        benchmark::ClobberMemory();
    }
    std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
    state.counters["median_us"] = us[us.size() / 2];
}

void BM_EngineFrame200Balls(benchmark::State& state) {
    tv::Engine engine;
    tv::PhysicsWorld world(engine);
    engine.AddSystem(&world);
    engine.scenes().Register("Bench", [](tv::Scene& s) {
        const tv::Vec2 walls[4][2] = {{{0, -kHalf}, {2 * kHalf, 0.5f}},
                                      {{0, kHalf}, {2 * kHalf, 0.5f}},
                                      {{-kHalf, 0}, {0.5f, 2 * kHalf}},
                                      {{kHalf, 0}, {0.5f, 2 * kHalf}}};
        for (auto& w : walls) {
            tv::GameObject* go = s.CreateGameObject("wall");
            go->transform()->SetPosition({w[0], 0});
            go->AddComponent<tv::BoxCollider2D>()->SetSize(w[1]);
        }
        for (const Start& st : Starts()) {
            tv::GameObject* go = s.CreateGameObject("ball");
            go->transform()->SetPosition({st.x, st.y, 0});
            auto* rb = go->AddComponent<tv::Rigidbody2D>();
            rb->SetVelocity({st.vx, st.vy});
            auto* c = go->AddComponent<tv::CircleCollider2D>();
            c->SetRadius(kRadius);
            c->SetBounciness(1);
            c->SetFriction(0);
            go->AddComponent<Spin>();
        }
    });
    engine.scenes().LoadScene("Bench");
    for (int i = 0; i < 30; ++i) engine.Tick(1.0 / 60.0);
    TimeEach(state, [&] { engine.Tick(1.0 / 60.0); });
    engine.scenes().UnloadAll();
}
BENCHMARK(BM_EngineFrame200Balls)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep200Balls(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    const float walls[4][4] = {{0, -kHalf, kHalf, 0.25f},
                               {0, kHalf, kHalf, 0.25f},
                               {-kHalf, 0, 0.25f, kHalf},
                               {kHalf, 0, 0.25f, kHalf}};
    for (auto& w : walls) {
        b2BodyDef def;
        def.position.Set(w[0], w[1]);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w[2], w[3]);
        body->CreateFixture(&box, 0);
    }
    for (const Start& st : Starts()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(st.x, st.y);
        def.linearVelocity.Set(st.vx, st.vy);
        def.gravityScale = 0;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.restitution = 1;
        fd.friction = 0;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < 25; ++i) world.Step(0.02f, 8, 3);
    TimeEach(state, [&] { world.Step(0.02f, 8, 3); });
}
BENCHMARK(BM_BareBox2DStep200Balls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
