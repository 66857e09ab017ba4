#pragma once
#include <type_traits>

#include "engine/core/Object.h"

namespace tv {

/// A non-owning reference to a runtime object that reads as empty once the
/// object has been destroyed. This is the only way one scene object keeps
/// another across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The object, or nullptr when it is gone.
    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Alive and not already asked to be destroyed.
    bool Alive() const {
        T* p = get();
        return p && !p->IsDestroyRequested();
    }
    void Reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace tv
