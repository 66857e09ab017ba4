#pragma once
#include "engine/core/Object.h"

namespace tv {

class Engine;
class GameObject;
class Transform;
struct Time;

/// Something attached to a GameObject. The GameObject owns it.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Engine& engine() const;
    const Time& time() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    /// Called once right after the component is attached, before Awake.
    virtual void OnAttach() {}
    /// Called when the component (or its object) is being torn down, after OnDestroy.
    virtual void OnDetach() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace tv
