#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace tv {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Normally emptied by the engine (with OnDestroy calls) before this point.
    while (!objects_.empty()) engine_.DestroyNow(objects_.back()->transform()->root()->gameObject());
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    GameObject* go = tmpl(*this, parent);
    EndBuild();
    return go;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go->name() == name && go->activeInHierarchy() && !go->IsDestroyRequested()) return go.get();
    return nullptr;
}

void Scene::EndBuild() {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ == 0 && !parked_) FlushWakeups();
}

void Scene::FlushWakeups() {
    if (pendingWake_.empty()) return;
    std::vector<Ref<Behaviour>> held;
    held.swap(pendingWake_);
    engine_.WakeHeld(held);
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    if (!go) return;
    go->scene_ = this;
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

}  // namespace tv
