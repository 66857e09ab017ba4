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

}  // namespace tv::test
