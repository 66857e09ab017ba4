#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/InvokeTimers.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tv {

class Behaviour;
class Component;
class GameObject;
class Scene;
class System;

/// The runtime's frame loop and the one context through which game code reaches
/// its services (time, random, clock, scenes, routines, timers and whatever the
/// program registers with Provide: input, physics, audio, settings...).
///
/// One frame, in this order (Tick):
///   1. clock: real dt clamped to maximumDeltaTime (0 on the first frame after a resume)
///   2. systems BeginFrame (input)
///   3. pending Start calls
///   4. fixed steps while the accumulator allows: FixedUpdate, then systems
///      FixedStep (physics step, then its queued contact callbacks)
///   5. pending Start calls (objects made during the fixed steps)
///   6. Update
///   7. routines, then Invoke timers
///   8. LateUpdate
///   9. systems Animate (tweens, animators)
///  10. systems Layout (UI)
///  11. systems Visibility (OnBecameVisible / OnBecameInvisible)
///  12. systems Render (while no scene is active yet, a pending direct load is built
///      and laid out just before, so the program's first frame shows its first scene)
///  13. end-of-frame routines
///  14. deferred destroys
///  15. pending scene load (then its own deferred destroys)
/// Every list is walked over a snapshot: entries removed mid-pass are skipped,
/// entries added mid-pass run from the next pass.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeTimers& timers() { return timers_; }

    /// Services by type; the provider keeps ownership.
    template <class T>
    void Provide(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T>
    T* Get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Systems run in the order added; the caller keeps ownership.
    void AddSystem(System* s) { systems_.push_back(s); }
    void RemoveSystem(System* s);

    /// One frame of `realDt` seconds.
    void Tick(double realDt);
    /// The application lost or regained focus; the frame after regaining gets dt 0.
    void SetFocus(bool focused);
    /// Makes the next frame's dt 0 (after a pause, a debugger stop, a slow load).
    void MarkResume() { resumeNext_ = true; }
    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

    /// Object destruction: deferred to the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void Destroy(GameObject* go, float delay);
    /// Destroys everything pending now (the engine calls it at frame end).
    void FlushDestroys();

    size_t behaviourCount() const { return behaviours_.size() - behaviourHoles_; }

    // Called by GameObject / Scene / Behaviour; not for game code.
    void OnComponentAttached(Component* c);
    void RefreshBehaviour(Behaviour* b);
    void RefreshHierarchy(GameObject* go);
    void WakeHeld(const std::vector<Ref<Behaviour>>& held);
    void DestroyNow(GameObject* go);

private:
    void RunStarts();
    /// Runs a pending scene load now, as the end of a frame does. True when a scene changed.
    bool LoadPendingScene();
    template <class F>
    void ForEachLive(F&& f);
    void DestroyComponentNow(Component* c);
    /// Takes a behaviour off the list in constant time; the hole goes at the next compaction.
    void ForgetBehaviour(Behaviour* b);

    Time time_;
    Random random_;
    Clock clock_;
    RoutineScheduler routines_;
    InvokeTimers timers_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<System*> systems_;
    std::vector<Behaviour*> behaviours_;  // every behaviour alive, in creation order; null: gone
    size_t behaviourHoles_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    double accumulator_ = 0;
    bool resumeNext_ = false;
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace tv
