#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace tv {

GameObject::GameObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of attachment; the Transform is last.
    while (!components_.empty()) components_.pop_back();
}

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine().RefreshHierarchy(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    engine().OnComponentAttached(raw);
}

void Destroy(GameObject* go) {
    if (go) go->engine().Destroy(go);
}
void Destroy(Component* c) {
    if (c && c->gameObject()) c->engine().Destroy(c);
}
void Destroy(GameObject* go, float delay) {
    if (go) go->engine().Destroy(go, delay);
}

}  // namespace tv
