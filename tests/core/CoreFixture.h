#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace tv::test {

/// Records every lifecycle call into a shared log as "name:Hook".
class Recorder : public Behaviour {
public:
    /// Where new recorders write before a test sets their own log (Awake runs inside AddComponent).
    static inline std::vector<std::string>* defaultLog = nullptr;
    static inline std::string defaultTag;
    std::vector<std::string>* log = defaultLog;
    std::string tag = defaultTag;
    void Note(const char* hook) {
        if (log) log->push_back(tag + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

/// A bare engine with one empty active scene, stepped at a fixed 1/60 s.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::defaultLog = &log;
        Recorder::defaultTag = "r";
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        Step();
    }
    void TearDown() override {
        engine.scenes().UnloadAll();
        Recorder::defaultLog = nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }

    std::vector<std::string> log;  // declared before the engine: outlives every OnDestroy
    Engine engine;
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (auto& e : log) n += e == entry ? 1 : 0;
    return n;
}

}  // namespace tv::test
