#pragma once
#include <cstddef>
#include <cstdint>

namespace tv {

/// Generational handle of a live runtime object: a slot index plus the slot's
/// generation when the object was registered. A stale id resolves to nothing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return generation == 0; }
};

/// Base of everything the runtime owns and hands out by handle.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    /// True from Destroy() until the object is actually gone at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// The live object for an id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);
    /// Number of live objects in the process (tests use it to spot leaks).
    static size_t LiveCount();

private:
    friend class Engine;
    ObjectId id_;
    bool destroyRequested_ = false;
};

}  // namespace tv
