/*
 * Keeps the scene's objects in one flat list in which each object knows its own slot, so releasing
 * one needs no search. Release leaves a null hole that Compact closes later, and code walking the
 * raw list has to skip nulls. Wake-ups collect in pendingWake_ while a build is open or the scene
 * is parked, and are handed to the engine together.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace tv {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Compacts before each look at the last slot, which may be a hole, and destroys from that object's
// root downwards. The loop relies on DestroyNow taking objects out of the list.
Scene::~Scene() {
    // Normally emptied by the engine (with OnDestroy calls) before this point.
    for (Compact(); !objects_.empty(); Compact())
        engine_.DestroyNow(objects_.back()->transform()->root()->gameObject());
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    raw->sceneSlot_ = objects_.size();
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
        if (go && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go && go->name() == name && go->activeInHierarchy() && !go->IsDestroyRequested()) return go.get();
    return nullptr;
}

void Scene::EndBuild() {
    // An unmatched call leaves the depth at 0 instead of making it negative.
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ == 0 && !parked_) FlushWakeups();
}

void Scene::FlushWakeups() {
    if (pendingWake_.empty()) return;
    // The list is swapped out first, so behaviours queued during the wake-ups go into a fresh list
    // and not the one being walked.
    std::vector<Ref<Behaviour>> held;
    held.swap(pendingWake_);
    engine_.WakeHeld(held);
}

void Scene::AddBuildStep(BuildStep step) {
    if (!step) return;
    buildSteps_.push_back(std::move(step));
    ++totalSteps_;
}

bool Scene::RunBuildStep() {
    if (buildSteps_.empty()) return false;
    // Taken out of the queue before it runs, because a step may append to that queue.
    BuildStep step = std::move(buildSteps_.front());
    buildSteps_.pop_front();
    BeginBuild();
    step(*this);
    EndBuild();
    return true;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    if (!go) return;
    go->scene_ = this;
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    // The slot must hold this very object, so one that belongs to another scene yields null.
    if (!go || go->sceneSlot_ >= objects_.size() || objects_[go->sceneSlot_].get() != go) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[go->sceneSlot_]);
    ++holes_;
    // Compacts once holes exceed half of the slots: with 10 slots, 5 holes stay and the sixth
    // triggers it. This spreads the cost of renumbering over many releases.
    if (holes_ * 2 > objects_.size()) Compact();
    return out;
}

void Scene::Compact() const {
    if (holes_ == 0) return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    // Release trusts these slots, so they are renumbered whenever objects shift.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    holes_ = 0;
}

void Scene::PlaceRootBefore(GameObject* go, GameObject* before) {
    std::unique_ptr<GameObject> owned = Release(go);
    if (!owned) return;
    // Closes the hole just made, and must come before pos is taken, since erasing invalidates
    // iterators. A target that is not in the list also means last place.
    Compact();
    auto pos = objects_.end();
    if (before)
        pos = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == before; });
    objects_.insert(pos, std::move(owned));
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
}

}  // namespace tv
