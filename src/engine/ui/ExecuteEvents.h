#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace tv {

/// Sends a handler call to the components of one object, or finds the object up
/// the hierarchy that takes it. Only active, enabled behaviours are called.
namespace ExecuteEvents {

template <class Handler>
bool CanHandle(GameObject* go) {
    if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) return false;
    for (auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled() && !b->IsDestroyRequested() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

/// Calls `fn(handler)` on every handler of that kind on `go`; true when any.
template <class Handler, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || go->IsDestroyRequested()) return false;
    // Snapshot: a handler may add components to its own object.
    std::vector<Component*> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    bool any = false;
    for (Component* c : comps) {
        auto* b = dynamic_cast<Behaviour*>(c);
        auto* h = dynamic_cast<Handler*>(c);
        if (!b || !h || !b->isActiveAndEnabled() || b->IsDestroyRequested()) continue;
        fn(*h);
        any = true;
    }
    return any;
}

/// The first object from `go` upwards that has a handler of that kind.
template <class Handler>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (CanHandle<Handler>(g)) return g;
    return nullptr;
}

/// Execute on the first object up the hierarchy that handles it; returns that object.
template <class Handler, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (target) Execute<Handler>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace tv
