#pragma once
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace tv {

/// A control's event (a button's click, a slider's new value) with two lists
/// kept apart: bindings made by the scene or a template, and listeners added at
/// run time. Game code routinely clears its own run-time listeners without
/// touching what the template wired, and sometimes replaces the whole event.
/// Invoke calls the bindings, then the listeners, each over a snapshot; a
/// handler tied to an owner object is skipped once the owner is gone.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// A binding of the scene or template (kept by RemoveAllListeners).
    void AddBinding(Handler fn) { bindings_.Subscribe(std::move(fn)).Release(); }
    void AddBinding(const Object* owner, Handler fn) { bindings_.Listen(owner, std::move(fn)); }
    /// A run-time listener.
    void AddListener(Handler fn) { listeners_.Subscribe(std::move(fn)).Release(); }
    void AddListener(const Object* owner, Handler fn) { listeners_.Listen(owner, std::move(fn)); }
    /// A run-time listener that goes away with the returned connection.
    [[nodiscard]] Connection Subscribe(Handler fn) { return listeners_.Subscribe(std::move(fn)); }

    /// Removes the run-time listeners only; bindings stay.
    void RemoveAllListeners() { listeners_.RemoveAll(); }
    /// Drops bindings and listeners alike (the event is as good as new).
    void Reset() {
        bindings_.RemoveAll();
        listeners_.RemoveAll();
    }

    size_t bindingCount() const { return bindings_.ListenerCount(); }
    size_t listenerCount() const { return listeners_.ListenerCount(); }

    void Invoke(Args... args) {
        bindings_.Emit(args...);
        listeners_.Emit(args...);
    }

private:
    Event<Args...> bindings_;
    Event<Args...> listeners_;
};

}  // namespace tv
