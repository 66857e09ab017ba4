#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "host/TestHost.h"
#include "hud/ScoreManager.h"
#include "session/Dot.h"

namespace tv::test {

/// A bare playfield: a camera 10 units tall at the origin, a score manager and a ball
/// (tagged "Dot", a dynamic circle with the ball behaviour) parked out of the way.
class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = host.scene();
        s.BeginBuild();
        GameObject* camGo = s.CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camera = camGo->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        score = s.CreateGameObject("score")->AddComponent<ScoreManager>();
        GameObject* ballGo = s.CreateGameObject("Dot");
        ballGo->SetTag("Dot");
        ballGo->transform()->SetPosition({0, -50, 0});
        ballBody = ballGo->AddComponent<Rigidbody2D>();
        ballBody->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        ballCollider = ballGo->AddComponent<CircleCollider2D>();
        ballCollider->SetRadius(0.25f);
        ballCollider->SetBounciness(1);
        ballCollider->SetFriction(0);
        dot = ballGo->AddComponent<Dot>();
        dot->scoreManager = score;
        s.EndBuild();
        host.Step();
        dot->velocity = 4;
    }
    /// Puts the ball at `at` moving with `v`.
    void Ball(Vec2 at, Vec2 v = {}) {
        dot->transform()->SetPosition(Vec3(at, 0));
        ballBody->SetVelocity(v);
    }
    template <class F>
    GameObject* Build(F&& f) {
        return host.scene().Instantiate([&](Scene& sc, Transform* parent) { return f(sc, parent); });
    }

    TestHost host;
    Camera* camera = nullptr;
    ScoreManager* score = nullptr;
    Rigidbody2D* ballBody = nullptr;
    CircleCollider2D* ballCollider = nullptr;
    Dot* dot = nullptr;
};

}  // namespace tv::test
