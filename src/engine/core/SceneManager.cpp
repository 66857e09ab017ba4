/*
 * Carries out scene changes in ProcessPending, while the load calls only record a request. A
 * direct load destroys the old scene, then builds and activates the new one in a single call. A
 * background load keeps its scene in staged_ over several calls: first the builder, then the
 * queued steps, then activation, with the old scene alive until that point. Both end in Activate,
 * which wakes the new objects, and then fire sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace tv {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void SceneManager::Unregister(const std::string& name) {
    builders_.erase(name);
}

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return false;
    }
    // A second request before the frame ends overwrites this one, so the last name wins.
    pendingDirect_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!Has(name)) {
        Log::Error("LoadSceneAsync: no scene named '" + name + "'");
        // Marked done as well as failed, so code that polls IsDone does not wait forever.
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    if (pendingAsync_) {
        Log::Warning("LoadSceneAsync: replacing the pending load of '" + pendingAsync_->scene_ + "'");
        pendingAsync_->failed_ = true;
        pendingAsync_->done_ = true;
        if (staged_) discarded_.push_back(std::move(staged_));
    }
    pendingAsync_ = op;
    return op;
}

const std::string& SceneManager::ActiveSceneName() const { return active_ ? active_->name() : emptyName_; }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go) Log::Warning("DontDestroyOnLoad: '" + go->name() + "' is not a root; keeping its root");
    Scene* from = root->scene();
    if (from == persistent_.get()) return;
    // The whole subtree is gathered before anything moves. Only ownership passes to the persistent
    // scene; the parent links stay as they are.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (GameObject* g : subtree) persistent_->Adopt(from->Release(g));
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    if (active_) {
        // The scene stays active while its objects are destroyed, so callbacks run by that can
        // still reach it.
        DestroyRoots(*active_);
        active_.reset();
    }
    active_ = std::move(next);
    // Both holds are lifted before the flush, so building() reads false while the wake-ups run.
    // active_ is already the new scene by then.
    active_->parked_ = false;
    active_->buildDepth_ = 0;
    active_->FlushWakeups();
    Log::Debug("scene '" + active_->name() + "' is active");
}

void SceneManager::DestroyRoots(Scene& scene) {
    // By handle: a root's OnDisable or OnDestroy may gather later roots under itself,
    // and those are then gone with it before their own turn comes.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.RootObjects()) roots.emplace_back(root);
    for (const Ref<GameObject>& root : roots)
        if (GameObject* go = root.get()) engine_.DestroyNow(go);
}

void SceneManager::DropDiscarded() {
    std::vector<std::unique_ptr<Scene>> doomed;
    // Swapped out so that a scene discarded during this teardown joins a new list and is handled
    // by the next call.
    doomed.swap(discarded_);
    for (auto& scene : doomed)
        DestroyRoots(*scene);
}

bool SceneManager::ProcessPending() {
    DropDiscarded();
    if (!pendingDirect_.empty()) {
        // Taken before the builder runs, so a LoadScene call made while building remains pending
        // for the next frame. The clear is needed because a moved-from string need not be empty,
        // and an empty name means no request.
        std::string name = std::move(pendingDirect_);
        pendingDirect_.clear();
        if (pendingAsync_) {  // a direct load wins over a background one
            pendingAsync_->failed_ = true;
            pendingAsync_->done_ = true;
            pendingAsync_.reset();
            staged_.reset();
        }
        if (active_) {
            DestroyRoots(*active_);
            active_.reset();
        }
        auto scene = std::make_unique<Scene>(engine_, name);
        // Holds all wake-ups through the builder and its steps until Activate.
        scene->parked_ = true;
        builders_[name](*scene);
        while (scene->RunBuildStep()) {
        }
        Activate(std::move(scene));
        sceneLoaded.Emit(name);
        return true;
    }
    if (pendingAsync_) {
        // This copy keeps the operation alive after pendingAsync_ is reset below.
        auto op = pendingAsync_;
        // Parked while it builds: objects exist but nothing wakes until activation.
        auto report = [&] {
            // The builder counts as one unit beside the steps. With 4 steps, progress is 0.9 * 1 /
            // 5 = 0.18 after the builder, 0.54 after two steps and 0.9 after all. Steps that add
            // steps would lower the fraction, hence the max.
            const float done = static_cast<float>(staged_->totalSteps_ - staged_->buildSteps_.size());
            const float all = static_cast<float>(staged_->totalSteps_);
            op->progress_ = std::max(op->progress_, 0.9f * (1 + done) / (1 + all));
        };
        // Building takes a call of its own, so even a scene without steps is activated no earlier
        // than the next call.
        if (!staged_) {
            staged_ = std::make_unique<Scene>(engine_, op->scene_);
            staged_->parked_ = true;
            builders_[op->scene_](*staged_);
            report();
            return false;
        }
        if (!staged_->buildSteps_.empty()) {
            using Clock = std::chrono::steady_clock;
            // The limit is tested between steps and never interrupts one, so a single long step
            // can overrun the budget.
            const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(buildStepBudget));
            do {
                staged_->RunBuildStep();
            } while (!staged_->buildSteps_.empty() && Clock::now() < until);
            report();
            return false;
        }
        // The finished scene stays staged and parked, and the flag is looked at again on each
        // call.
        if (!op->allowSceneActivation) return false;
        Activate(std::move(staged_));
        pendingAsync_.reset();
        // Set only after Activate, so wake-ups that run inside it still see the operation as
        // unfinished.
        op->progress_ = 1.0f;
        op->done_ = true;
        sceneLoaded.Emit(op->scene_);
        return true;
    }
    return false;
}

void SceneManager::UnloadAll() {
    DropDiscarded();
    if (staged_) {
        DestroyRoots(*staged_);
        staged_.reset();
    }
    if (active_) {
        DestroyRoots(*active_);
        active_.reset();
    }
    // The persistent scene is emptied last and, unlike the others, its Scene object is kept.
    if (persistent_) {
        DestroyRoots(*persistent_);
    }
}

}  // namespace tv
