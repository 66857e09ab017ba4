#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tv {

struct Collision2D;
class Collider2D;

/// A component with an enabled flag and the lifecycle hooks the engine calls.
/// Order for one object: Awake (once, when it first becomes active), OnEnable,
/// Start (once, before its first Update), then per frame FixedUpdate / Update /
/// LateUpdate while active and enabled; OnDisable when switched off; OnDestroy last.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy (OnEnable has run).
    bool isActiveAndEnabled() const { return live_; }

    /// Starts a routine owned by this behaviour; it is cancelled when the
    /// behaviour is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    /// Call-by-name timer on scaled time. The name must have been registered with
    /// RegisterInvokable, or a function is given directly.
    void Invoke(const std::string& name, float delay);
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts, delivered after the step to both objects.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // Renderer visibility against every camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationFocus(bool) {}

protected:
    Behaviour() = default;
    void RegisterInvokable(const std::string& name, std::function<void()> fn) { invokables_[name] = std::move(fn); }
    /// Engine-side components (renderers, bodies) switch off the per-frame hooks.
    void SetWantsFrameCallbacks(bool on) { wantsFrame_ = on; }

private:
    friend class Engine;
    size_t engineSlot_ = 0;  // place in the engine's behaviour list
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool wantsFrame_ = true;
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

}  // namespace tv
