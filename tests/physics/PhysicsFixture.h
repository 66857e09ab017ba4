/*
 * Gives the physics tests an engine with a physics world and an empty scene, plus helpers that
 * build named balls and boxes in it. A test places objects, moves time on with Step, then reads
 * the results. Each callback reaches the object's ContactLog, which writes a line into the
 * fixture's single log, and Count looks lines up there. The order of the log is the order of
 * delivery, so a test that cares about a later phase clears it first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv::test {

/// Writes every contact callback into a shared log as "name:Hook:otherName".
class ContactLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<Collision2D> collisions;  // enters only
    // A null collider is written as "?", so the callback still leaves a line to be counted.
    void Note(const char* hook, Collider2D* other) {
        if (log)
            log->push_back(gameObject()->name() + ":" + hook + ":" +
                           (other ? other->gameObject()->name() : "?"));
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Note("CollisionEnter", c.collider.get());
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider.get()); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }
};

/// An engine with the physics world as a system and one empty scene, stepped at 1/60 s.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(&world);
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        Step();
    }
    // Objects go while the world and the engine are still alive; the members themselves are
    // destroyed only after this.
    void TearDown() override { engine.scenes().UnloadAll(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }

    GameObject* Make(const std::string& name, Vec2 pos, float rotation = 0) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition({pos, 0});
        go->transform()->SetRotation(rotation);
        return go;
    }
    /// A gravity-free dynamic ball with a contact log.
    GameObject* Ball(const std::string& name, Vec2 pos, Vec2 velocity, float radius = 0.25f) {
        GameObject* go = Make(name, pos);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetVelocity(velocity);
        rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        go->AddComponent<ContactLog>()->log = &log;
        return go;
    }
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, float rotation = 0, bool trigger = false) {
        GameObject* go = Make(name, pos, rotation);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        go->AddComponent<ContactLog>()->log = &log;
        return go;
    }
    // Compares whole lines, so "ball:TriggerEnter:gate" does not count "gate:TriggerEnter:ball".
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }

    std::vector<std::string> log;  // outlives every object
    Engine engine;
    // Built from the engine, so it must be declared after it; destruction then runs world, engine,
    // log.
    PhysicsWorld world{engine};
};

// Turns counter-clockwise for positive angles: {1, 0} by 90 degrees gives about {0, 1}.
inline Vec2 Rotated(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace tv::test
