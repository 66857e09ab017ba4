#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace tv::test {

/// An engine with one empty scene and both animation systems, stepped at 1/60 s.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        tweens.Install();
        animators.Install(engine);
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        Step();
    }
    // Scenes go before the systems their objects may still call while being torn down.
    ~AnimFixture() override { engine.scenes().UnloadAll(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }
    GameObject* Make(const char* name) { return scene().CreateGameObject(name); }

    Engine engine;
    TweenManager tweens{engine};
    AnimatorSystem animators;
};

/// Stands in for a renderer: a colour that tweens and animators write.
class Tinted : public Behaviour {
public:
    Color color = Color::White();
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (auto& e : log) n += e == entry ? 1 : 0;
    return n;
}

}  // namespace tv::test
