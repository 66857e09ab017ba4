#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace tv {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

/// Move-only subscription: disconnects when it dies or when Disconnect() is
/// called. Safe to outlive the event it came from.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (slot_) slot_->connected = false;
        slot_.reset();
    }
    bool Connected() const { return slot_ && slot_->connected; }
    /// Let the subscription live on without this handle (it then lasts as long
    /// as the event, or its owner object).
    void Release() { slot_.reset(); }

private:
    std::shared_ptr<detail::SlotBase> slot_;
};

/// Typed multicast event. Emit walks a snapshot: listeners removed during the
/// emit are skipped, listeners added during it are called from the next emit.
/// A listener tied to an owner object is never called once that owner is
/// destroyed or asked to be destroyed. Listener order is not a contract.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Connection Subscribe(Handler fn) { return Add(std::move(fn), ObjectId{}, false); }
    /// Tied to `owner`: silently dropped when the owner dies.
    [[nodiscard]] Connection Subscribe(const Object* owner, Handler fn) {
        return Add(std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr);
    }
    /// Subscription that lasts until RemoveAll or the owner's death; no handle.
    void Listen(const Object* owner, Handler fn) { Subscribe(owner, std::move(fn)).Release(); }

    void Emit(Args... args) {
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        ++emitting_;
        for (const auto& s : snapshot) {
            if (!s->connected) continue;
            if (s->hasOwner) {
                Object* o = Object::Resolve(s->owner);
                if (!o || o->IsDestroyRequested()) {
                    s->connected = false;
                    continue;
                }
            }
            s->fn(args...);
        }
        --emitting_;
        Compact();
    }
    void operator()(Args... args) { Emit(args...); }

    void RemoveAll() {
        for (auto& s : slots_) s->connected = false;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }

private:
    struct Slot : detail::SlotBase {
        Handler fn;
        ObjectId owner;
        bool hasOwner = false;
    };

    Connection Add(Handler fn, ObjectId owner, bool hasOwner) {
        Compact();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->owner = owner;
        slot->hasOwner = hasOwner;
        slots_.push_back(slot);
        return Connection(slot);
    }
    void Compact() {
        if (emitting_ > 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;
};

}  // namespace tv
