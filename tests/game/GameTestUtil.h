#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tv::test {

/// Adds one behaviour on a fresh object, with its fields set before it wakes
/// (as a scene builder would).
template <class T, class F>
T* MakeBehaviour(Scene& scene, const char* name, F&& setup) {
    scene.BeginBuild();
    GameObject* go = scene.CreateGameObject(name);
    T* t = go->AddComponent<T>();
    setup(*t);
    scene.EndBuild();
    return t;
}
template <class T>
T* MakeBehaviour(Scene& scene, const char* name) {
    return MakeBehaviour<T>(scene, name, [](T&) {});
}

/// Puts a static value back when the scope ends, however the test ends.
template <class T>
class RestoreOnExit {
public:
    explicit RestoreOnExit(T& value) : value_(value), saved_(value) {}
    ~RestoreOnExit() { value_ = saved_; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    T& value_;
    T saved_;
};

}  // namespace tv::test
