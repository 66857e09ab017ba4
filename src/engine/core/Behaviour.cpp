/*
 * Connects a behaviour to the engine's routine and timer services. Both are given id() as the
 * owner, which is how the stop-all, cancel and query calls find this behaviour's own entries.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tv {

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object only the flag is stored; there is no engine state to refresh yet.
    if (gameObject()) engine().RefreshBehaviour(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // The null test must come first, as the later conditions use the object.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled_ || IsDestroyRequested()) {
        Log::Warning("StartRoutine ignored: '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return engine().routines().Start(std::move(routine), id());
}

void Behaviour::StopRoutine(RoutineHandle h) { engine().routines().Stop(h); }
void Behaviour::StopAllRoutines() { engine().routines().StopAllOwnedBy(id()); }

void Behaviour::Invoke(const std::string& name, float delay) {
    auto it = invokables_.find(name);
    if (it == invokables_.end()) {
        Log::Warning("Invoke: no method named '" + name + "'");
        return;
    }
    // Passes 0 where InvokeRepeating passes its rate.
    engine().timers().Add(id(), name, delay, 0, it->second);
}

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // Needs no registration; the name still serves CancelInvoke and IsInvoking.
    engine().timers().Add(id(), name, delay, 0, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate) {
    auto it = invokables_.find(name);
    if (it == invokables_.end()) {
        Log::Warning("InvokeRepeating: no method named '" + name + "'");
        return;
    }
    engine().timers().Add(id(), name, delay, rate, it->second);
}

void Behaviour::CancelInvoke(const std::string& name) { engine().timers().Cancel(id(), name); }
void Behaviour::CancelInvoke() { engine().timers().CancelAll(id()); }
bool Behaviour::IsInvoking(const std::string& name) const { return engine().timers().IsInvoking(id(), name); }
bool Behaviour::IsInvoking() const { return engine().timers().IsInvoking(id()); }

}  // namespace tv
