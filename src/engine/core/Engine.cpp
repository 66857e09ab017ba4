/*
 * Runs the frame and carries behaviours from attachment to being freed. An attached behaviour
 * enters behaviours_, RefreshBehaviour wakes, enables or disables it, RunStarts gives it its one
 * Start, and Tick then calls its per-frame hooks while it is live. Destroy only marks objects and
 * queues their ids; FlushDestroys later runs the teardown hooks and frees them. Hooks may call
 * back into the engine, so lists are copied or swapped out before being walked, and state flags
 * are set before the hook they guard.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace tv {

namespace {
// With a step of 0.02 s, for example, one frame can catch up at most 0.16 s.
constexpr int kMaxFixedStepsPerFrame = 8;
// Bounds the loops in which hooks keep producing new work, so they can't hang a frame.
constexpr int kMaxDestroyRounds = 16;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

// time_ is declared before routines_ and timers_, so it exists when they take it. Members declared
// after scenes_ don't exist yet while SceneManager is being constructed, so its constructor must
// not use them.
Engine::Engine() : routines_(time_), timers_(time_), scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
    scenes_->UnloadAll();
    // Reset by hand because behaviours_ and the pending queues are declared after scenes_ and
    // would otherwise be destroyed before it.
    scenes_.reset();
}

void Engine::RemoveSystem(System* s) { std::erase(systems_, s); }

// Walks a copy, since hooks may add behaviours or compact the list. The conditions are checked
// just before each call, so a behaviour disabled by an earlier hook is skipped in the same pass.
template <class F>
void Engine::ForEachLive(F&& f) {
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot) {
        // Destroyed behaviours are only freed at frame end, so the pointer stays valid for the pass.
        if (b && b->live_ && b->started_ && b->wantsFrame_ && !b->IsDestroyRequested()) f(b);
    }
}

void Engine::RunStarts() {
    for (int round = 0; round < kMaxDestroyRounds && !pendingStart_.empty(); ++round) {
        // A Start may enable further behaviours; they land in the emptied queue and are handled in
        // the next round.
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            // One toggled off and on before its Start is queued twice, and started_ drops the
            // second entry. One that is off now is dropped too; RefreshBehaviour queues it again
            // when it is enabled.
            if (!b || b->started_ || !b->live_ || b->IsDestroyRequested()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::Tick(double realDt) {
    // 1. Clock.
    float dt = static_cast<float>(std::clamp(realDt, 0.0, static_cast<double>(time_.maximumDeltaTime)));
    if (resumeNext_) {
        dt = 0;
        resumeNext_ = false;
    }
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // A negative timeScale counts as 0. The unscaled clock runs on while the scaled one is paused.
    const float scaled = dt * std::max(0.0f, time_.timeScale);
    time_.deltaTime = scaled;
    time_.time += scaled;

    // 2. Input.
    for (System* s : std::vector<System*>(systems_)) s->BeginFrame(*this);

    // 3-5. Start, then fixed steps.
    RunStarts();
    accumulator_ += scaled;
    int steps = 0;
    // The remainder carries over: 0.05 s at a step of 0.02 runs two steps and leaves 0.01. The
    // 1e-7 keeps rounding from delaying a step that is due, and a step size of 0 or less turns
    // fixed steps off instead of looping forever.
    while (time_.fixedDeltaTime > 0 && accumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        if (steps == kMaxFixedStepsPerFrame) {
            accumulator_ = 0;  // give up catching up rather than spiral
            break;
        }
        accumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedTimeStep = true;
        // Code that reads deltaTime inside a fixed step sees the step length; the frame's own
        // value is put back afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ForEachLive([](Behaviour* b) { b->FixedUpdate(); });
        for (System* s : std::vector<System*>(systems_)) s->FixedStep(*this, time_.fixedDeltaTime);
        time_.deltaTime = scaled;
        time_.inFixedTimeStep = false;
    }
    RunStarts();

    // 6-8. Update, routines and timers, LateUpdate.
    ForEachLive([](Behaviour* b) { b->Update(); });
    routines_.RunPass();
    timers_.RunPass();
    ForEachLive([](Behaviour* b) { b->LateUpdate(); });

    // 9-12. Animation, layout, visibility, drawing.
    for (System* s : std::vector<System*>(systems_)) s->Animate(*this);
    for (System* s : std::vector<System*>(systems_)) s->Layout(*this);
    for (System* s : std::vector<System*>(systems_)) s->Visibility(*this);
    if (!scenes_->activeScene() && scenes_->hasPendingLoad() && LoadPendingScene()) {
        // The program's first scene: built here instead of after the frame, so that
        // the first picture shown is the scene. It starts next frame, as it would have.
        for (System* s : std::vector<System*>(systems_)) s->Layout(*this);
    }
    for (System* s : std::vector<System*>(systems_)) s->Render(*this);

    // 13-15. End of frame.
    routines_.RunEndOfFramePass();
    FlushDestroys();
    LoadPendingScene();
}

bool Engine::LoadPendingScene() {
    if (!scenes_->ProcessPending()) return false;
    // Frees what the scene change queued before the systems hear about the new scene.
    FlushDestroys();
    for (System* s : std::vector<System*>(systems_)) s->AfterSceneChange(*this);
    return true;
}

void Engine::ForgetBehaviour(Behaviour* b) {
    // A slot that no longer holds b means it was already taken off, so a second call does nothing.
    if (b->engineSlot_ >= behaviours_.size() || behaviours_[b->engineSlot_] != b) return;
    // Leaving a hole keeps the slots of the others valid.
    behaviours_[b->engineSlot_] = nullptr;
    // Compacting once half the list is holes keeps removal constant on average.
    if (++behaviourHoles_ * 2 <= behaviours_.size()) return;
    // Keeps creation order but shifts positions, so each slot must be renumbered. With 5 entries,
    // 2 holes stay and the third triggers this.
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->engineSlot_ = i;
    behaviourHoles_ = 0;
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (focused) MarkResume();
    std::vector<Behaviour*> snapshot = behaviours_;
    // Unlike the frame passes, this also reaches live behaviours whose Start hasn't run.
    for (Behaviour* b : snapshot)
        if (b && b->live_ && !b->IsDestroyRequested()) b->OnApplicationFocus(focused);
}

void Engine::OnComponentAttached(Component* c) {
    c->OnAttach();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->engineSlot_ = behaviours_.size();
    behaviours_.push_back(b);
    Scene* scene = c->gameObject()->scene();
    // While a scene is building, Awake is held back for WakeHeld; otherwise the behaviour wakes
    // right here, before the attaching call returns.
    if (scene->building()) {
        scene->pendingWake_.push_back(b);
    } else {
        RefreshBehaviour(b);
    }
}

void Engine::RefreshBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (go->scene()->building()) return;  // woken when building is over
    // Awake runs at most once and needs an active object, but not an enabled behaviour.
    if (!b->awoken_ && go->activeInHierarchy() && !b->IsDestroyRequested()) {
        b->awoken_ = true;
        b->Awake();
    }
    // Worked out after Awake, which may itself have disabled or destroyed the behaviour.
    bool want = b->awoken_ && b->enabled_ && go->activeInHierarchy() && !b->IsDestroyRequested();
    if (want && !b->live_) {
        b->live_ = true;
        b->OnEnable();
        if (!b->started_) pendingStart_.push_back(b);
    } else if (!want && b->live_) {
        b->live_ = false;
        // Disabling ends the behaviour's routines and timers for good; enabling it again doesn't
        // bring them back.
        routines_.StopAllOwnedBy(b->id());
        timers_.CancelAll(b->id());
        b->OnDisable();
    }
}

void Engine::RefreshHierarchy(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // All references are gathered before the first hook runs, because hooks may change the
    // components and children being walked. A Ref to something freed meanwhile gives null.
    std::vector<Ref<Behaviour>> list;
    for (GameObject* g : subtree)
        for (auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
    for (auto& ref : list)
        if (Behaviour* b = ref.get()) RefreshBehaviour(b);
}

void Engine::WakeHeld(const std::vector<Ref<Behaviour>>& held) {
    // Every Awake first, so singletons publish themselves before anyone's OnEnable.
    for (auto& ref : held) {
        Behaviour* b = ref.get();
        // Behaviours on inactive objects stay asleep until RefreshHierarchy finds them active.
        if (!b || b->awoken_ || b->IsDestroyRequested() || !b->gameObject()->activeInHierarchy()) continue;
        b->awoken_ = true;
        b->Awake();
    }
    for (auto& ref : held)
        if (Behaviour* b = ref.get()) RefreshBehaviour(b);
}

void Engine::Destroy(GameObject* go) {
    if (!go || go->IsDestroyRequested()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // The whole subtree is marked at once, so its behaviours get no more frame calls, but only the
    // root is queued because DestroyNow finds the children itself.
    for (GameObject* g : subtree) {
        g->destroyRequested_ = true;
        for (auto& c : g->components()) c->destroyRequested_ = true;
    }
    // Stored as an id, so an object freed before the flush simply fails to resolve.
    pendingDestroy_.push_back(go->id());
}

void Engine::Destroy(Component* c) {
    if (!c || c->IsDestroyRequested()) return;
    // The engine uses transform() without a null check, so an object must keep it for life.
    if (c == c->gameObject()->transform()) {
        Log::Warning("Destroy: a Transform goes only with its GameObject");
        return;
    }
    c->destroyRequested_ = true;
    pendingDestroy_.push_back(c->id());
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay <= 0) return Destroy(go);
    Ref<GameObject> ref(go);
    // The empty owner id keeps the timer independent of the behaviour that asked for it, and the
    // Ref covers an object that is gone before the delay ends.
    timers_.Add(ObjectId{}, "__destroy", delay, 0, [this, ref] {
        if (GameObject* g = ref.get()) Destroy(g);
    });
}

void Engine::FlushDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && !pendingDestroy_.empty(); ++round) {
        std::vector<ObjectId> batch;
        // Hooks may queue more destroys; these go to the next round, and what is left after the
        // last round waits for the next flush.
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        // Comes after OnDisable, so routines and timers started in that hook are stopped as well.
        routines_.StopAllOwnedBy(b->id());
        timers_.CancelAll(b->id());
        if (b->awoken_) b->OnDestroy();
        ForgetBehaviour(b);
    }
    c->OnDetach();
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    // The list owns the component, so this frees c; nothing may use it afterwards.
    if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyNow(GameObject* go) {
    if (!go) return;
    // The teardown hooks may add components or children to the dying objects, or move
    // objects between them; whatever hangs under a dying object when the hooks are done
    // goes through the same hooks on the next round, so nothing is freed that the engine
    // still lists or that a live object still has as its parent.
    std::vector<GameObject*> all{go};  // every object torn down, parents before children
    std::unordered_set<GameObject*> doomedObjects{go};
    std::unordered_set<Behaviour*> dead;
    // Indexing is needed because `all` grows while it is walked. The set keeps an object from
    // being listed twice when gather runs again.
    auto gather = [&] {
        for (size_t i = 0; i < all.size(); ++i)
            for (Transform* c : all[i]->transform()->children())
                if (doomedObjects.insert(c->gameObject()).second) all.push_back(c->gameObject());
    };
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        gather();
        std::vector<Behaviour*> doomed;
        for (GameObject* g : all) {
            g->destroyRequested_ = true;
            for (auto& c : g->components()) {
                c->destroyRequested_ = true;
                // Only behaviours not met in an earlier round are added, so each gets its hooks
                // once and the loop ends when a round finds none.
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dead.insert(b).second) doomed.push_back(b);
            }
        }
        if (doomed.empty()) break;
        for (Behaviour* b : doomed) {
            routines_.StopAllOwnedBy(b->id());
            timers_.CancelAll(b->id());
            if (b->live_) {
                b->live_ = false;
                b->OnDisable();
            }
        }
        // Runs after the OnDisable calls of the whole round, while all the objects in the tree are
        // still allocated.
        for (Behaviour* b : doomed)
            if (b->awoken_) b->OnDestroy();
    }
    gather();  // after the last round's hooks (only reached when the rounds ran out)
    for (GameObject* g : all) {
        g->destroyRequested_ = true;
        for (auto& c : g->components()) c->destroyRequested_ = true;
    }
    for (GameObject* g : all)
        for (auto it = g->components().rbegin(); it != g->components().rend(); ++it) (*it)->OnDetach();
    for (GameObject* g : all)
        for (auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(b);
    for (GameObject* g : all) {
        Transform* p = g->transform()->parent_;
        // Only objects under a surviving parent need detaching; links inside the doomed tree are
        // cut below.
        if (p && !doomedObjects.count(p->gameObject())) g->transform()->DetachFromParent();
    }
    // Children first, so no transform ever points at a freed parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        g->transform()->children_.clear();
        g->transform()->parent_ = nullptr;
        // Release hands over ownership, so the object is freed at the reset.
        std::unique_ptr<GameObject> owned = g->scene()->Release(g);
        owned.reset();
    }
}

}  // namespace tv
