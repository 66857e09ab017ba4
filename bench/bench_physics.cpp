// Physics frame costs, each paired in the same run (interleaved frame by frame) with
// a bare Box2D world doing the same; medians and their ratio are printed at the end.
//  - BM_Balls200: 200 balls bouncing in a box, stepped through the engine with 200
//    trivial behaviours, against a bare Box2D step.
//  - BM_PairTest: a kinematic trigger zone following the view over static obstacle
//    sets (1,024 colliders: set boxes, star triggers, walls), the engine's whole
//    physics frame (sync, step, its own kinematic-vs-static pair test, delivery)
//    against a bare Box2D step of the same bodies (which pairs nothing between
//    non-dynamic bodies).
//  - BM_UnloadColliders: a scene of obstacle sets holding 8,000 colliders (and a
//    body per set) unloaded at once: the time from the pending load to the empty
//    scene, median over repetitions.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Paired.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;  // one frame = one fixed step, so both sides do the same work

double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

constexpr int kBalls = 200;
constexpr float kHalf = 10;  // the box is 20 x 20
constexpr float kRadius = 0.2f;

class Spin : public tv::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};

// Deterministic starting places and velocities shared by both sides.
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

struct EngineWorld {
    tv::Engine engine;
    tv::PhysicsWorld world{engine};
    EngineWorld() { engine.AddSystem(&world); }
    ~EngineWorld() { engine.scenes().UnloadAll(); }
};

void BuildBalls(tv::Scene& s) {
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
}

void BuildBareBalls(b2World& world) {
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
}

void BM_Balls200(benchmark::State& state) {
    EngineWorld ew;
    ew.engine.scenes().Register("Bench", BuildBalls);
    ew.engine.scenes().LoadScene("Bench");
    b2World bare(b2Vec2(0, 0));
    BuildBareBalls(bare);
    for (int i = 0; i < 30; ++i) {
        ew.engine.Tick(kStep);
        bare.Step(kStep, 8, 3);
    }
    bench::Pair& pair =
        bench::PairFor("200 balls, one physics frame", "us", "engine frame", "bare Box2D step");
    for (auto _ : state) {
        auto t0 = Clock::now();
        ew.engine.Tick(kStep);
        auto t1 = Clock::now();
        bare.Step(kStep, 8, 3);
        auto t2 = Clock::now();
        pair.ours.push_back(Us(t0, t1));
        pair.bare.push_back(Us(t1, t2));
    }
}
BENCHMARK(BM_Balls200)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// ---- Kinematic zone over static obstacle sets -------------------------------------

constexpr int kSetColliders = 8;  // the set's own trigger box, 4 star triggers, 3 walls
constexpr float kSetSpacing = 3.0f;
constexpr float kZoneW = 12, kZoneH = 30;
constexpr float kClimb = 2.4f;  // units per second, about the game's camera speed

struct SetItem {
    bool circle;
    bool trigger;
    tv::Vec2 at;
    tv::Vec2 size;  // box size; circle: x is the radius
};
std::vector<SetItem> SetItems() {
    return {{false, true, {0, 0}, {6, 2.6f}},         {true, true, {-1.5f, 0.5f}, {0.25f, 0}},
            {true, true, {-0.5f, 0.5f}, {0.25f, 0}},  {true, true, {0.5f, 0.5f}, {0.25f, 0}},
            {true, true, {1.5f, 0.5f}, {0.25f, 0}},   {false, false, {-2.2f, -0.8f}, {1.2f, 0.3f}},
            {false, false, {0, -0.8f}, {1.2f, 0.3f}}, {false, false, {2.2f, -0.8f}, {1.2f, 0.3f}}};
}

class Counter : public tv::Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(tv::Collider2D*) override { ++enters; }
    void OnTriggerExit2D(tv::Collider2D*) override { ++exits; }
};

void BM_PairTest(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    const int sets = colliders / kSetColliders;
    EngineWorld ew;
    tv::Transform* zoneT = nullptr;
    ew.engine.scenes().Register("Bench", [&](tv::Scene& s) {
        for (int i = 0; i < sets; ++i) {
            tv::GameObject* set = s.CreateGameObject("set");
            set->transform()->SetPosition({((i % 3) - 1) * 1.5f, i * kSetSpacing, 0});
            for (const SetItem& it : SetItems()) {
                tv::GameObject* go = set;  // the set's own box sits on its root
                if (!(it.at == tv::Vec2{})) {
                    go = s.CreateGameObject("item", set->transform());
                    go->transform()->SetLocalPosition({it.at.x, it.at.y, 0});
                }
                tv::Collider2D* c;
                if (it.circle) {
                    auto* cc = go->AddComponent<tv::CircleCollider2D>();
                    cc->SetRadius(it.size.x);
                    c = cc;
                } else {
                    auto* bc = go->AddComponent<tv::BoxCollider2D>();
                    bc->SetSize(it.size);
                    c = bc;
                }
                c->SetIsTrigger(it.trigger);
            }
        }
        tv::GameObject* zone = s.CreateGameObject("zone");
        zone->AddComponent<tv::Rigidbody2D>()->SetBodyType(tv::RigidbodyType2D::Kinematic);
        auto* zc = zone->AddComponent<tv::BoxCollider2D>();
        zc->SetSize({kZoneW, kZoneH});
        zc->SetIsTrigger(true);
        zone->AddComponent<Counter>();
        zoneT = zone->transform();
    });
    ew.engine.scenes().LoadScene("Bench");
    ew.engine.Tick(kStep);

    b2World bare(b2Vec2(0, 0));
    for (int i = 0; i < sets; ++i) {
        b2BodyDef def;
        def.position.Set(((i % 3) - 1) * 1.5f, i * kSetSpacing);
        for (const SetItem& it : SetItems()) {
            b2BodyDef d = def;
            d.position += b2Vec2(it.at.x, it.at.y);
            b2Body* body = bare.CreateBody(&d);
            b2FixtureDef fd;
            b2CircleShape circle;
            b2PolygonShape box;
            if (it.circle) {
                circle.m_radius = it.size.x;
                fd.shape = &circle;
            } else {
                box.SetAsBox(it.size.x / 2, it.size.y / 2);
                fd.shape = &box;
            }
            fd.isSensor = it.trigger;
            body->CreateFixture(&fd);
        }
    }
    b2BodyDef zd;
    zd.type = b2_kinematicBody;
    b2Body* bareZone = bare.CreateBody(&zd);
    b2PolygonShape zbox;
    zbox.SetAsBox(kZoneW / 2, kZoneH / 2);
    b2FixtureDef zf;
    zf.shape = &zbox;
    zf.isSensor = true;
    bareZone->CreateFixture(&zf);

    bench::Pair& pair = bench::PairFor("kinematic zone over " + std::to_string(sets * kSetColliders) +
                                           " static colliders, one physics frame",
                                       "us", "engine frame", "bare Box2D step");
    float y = 0;
    const float top = static_cast<float>(sets) * kSetSpacing;
    for (auto _ : state) {
        // The view climbs and wraps around, so sets keep entering and leaving the zone.
        y += kClimb * kStep;
        if (y > top) y = 0;
        auto t0 = Clock::now();
        zoneT->SetPosition({0, y, 0});
        ew.engine.Tick(kStep);
        auto t1 = Clock::now();
        bareZone->SetTransform(b2Vec2(0, y), 0);
        bare.Step(kStep, 8, 3);
        auto t2 = Clock::now();
        pair.ours.push_back(Us(t0, t1));
        pair.bare.push_back(Us(t1, t2));
    }
    auto* counter = ew.engine.scenes().activeScene()->FindObjectOfType<Counter>();
    state.counters["enters"] = counter ? counter->enters : 0;
}
BENCHMARK(BM_PairTest)->Arg(1024)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// ---- Unloading a scene full of colliders --------------------------------------------

void BuildColliderSets(tv::Scene& s, int colliders) {
    const int sets = colliders / kSetColliders;
    for (int i = 0; i < sets; ++i) {
        tv::GameObject* set = s.CreateGameObject("set");
        set->transform()->SetPosition({0, i * kSetSpacing, 0});
        for (const SetItem& it : SetItems()) {
            tv::GameObject* go = set;  // the set's own box sits on its root
            if (!(it.at == tv::Vec2{})) {
                go = s.CreateGameObject("item", set->transform());
                go->transform()->SetLocalPosition({it.at.x, it.at.y, 0});
            }
            tv::Collider2D* c;
            if (it.circle) {
                auto* cc = go->AddComponent<tv::CircleCollider2D>();
                cc->SetRadius(it.size.x);
                c = cc;
            } else {
                auto* bc = go->AddComponent<tv::BoxCollider2D>();
                bc->SetSize(it.size);
                c = bc;
            }
            c->SetIsTrigger(it.trigger);
        }
        // Each set also carries a loose pixel square on a body of its own.
        tv::GameObject* px = s.CreateGameObject("pixel", set->transform());
        px->transform()->SetLocalPosition({0, 1.2f, 0});
        px->AddComponent<tv::Rigidbody2D>();
        px->AddComponent<tv::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    }
}

void BM_UnloadColliders(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    EngineWorld ew;
    ew.engine.scenes().Register("Sets", [colliders](tv::Scene& s) { BuildColliderSets(s, colliders); });
    ew.engine.scenes().Register("Empty", [](tv::Scene&) {});
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        ew.engine.scenes().LoadScene("Sets");
        ew.engine.Tick(kStep);  // builds it
        ew.engine.Tick(kStep);  // one step with every body in the world
        ew.engine.scenes().LoadScene("Empty");
        state.ResumeTiming();
        auto t0 = Clock::now();
        // What the end of a frame does with a pending load.
        ew.engine.scenes().ProcessPending();
        ew.engine.FlushDestroys();
        auto t1 = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["median_ms"] = bench::Median(ms);
    state.counters["bodies_left"] = ew.world.bodyCount();
}
BENCHMARK(BM_UnloadColliders)->Arg(1000)->Arg(8000)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
