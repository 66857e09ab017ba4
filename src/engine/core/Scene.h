#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Engine;
class Behaviour;

/// A template ("prefab") is a function that builds an object into a scene.
using Template = std::function<GameObject*(Scene&, Transform* parent)>;

/// Owns its GameObjects. While a scene is being built (or a template is being
/// instantiated) the Awake/OnEnable calls of new behaviours wait until building
/// is over, so builders can set fields first, as a scene file would.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Builds a template with wake-up calls held until it is complete.
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

    std::vector<GameObject*> RootObjects() const;
    /// Every object, in creation order (roots in their sibling order).
    const std::vector<std::unique_ptr<GameObject>>& objects() const {
        Compact();
        return objects_;
    }
    /// First active object with this name (depth-first over roots), or nullptr.
    GameObject* Find(std::string_view name) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || go->IsDestroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || go->IsDestroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    /// Hold wake-up calls (nests). EndBuild of the outermost level delivers them
    /// unless the scene is parked for a background load.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0 || parked_; }

    /// Work a builder hands on to later: a background load runs the steps in order over
    /// as many frames as its time budget needs (so the screen that waits keeps
    /// drawing), a direct load runs them all before the scene wakes. A step may add
    /// further steps; they run after the ones already queued.
    using BuildStep = std::function<void(Scene&)>;
    void AddBuildStep(BuildStep step);
    size_t pendingBuildSteps() const { return buildSteps_.size(); }
    /// Steps queued since the scene was made, done or not.
    size_t totalBuildSteps() const { return totalSteps_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    /// Moves a root so that it comes just before `before` (null: last).
    void PlaceRootBefore(GameObject* go, GameObject* before);
    void FlushWakeups();
    /// Drops the holes released objects leave (they are filled lazily, so that tearing
    /// down many objects costs each one a constant, not a search of the list).
    void Compact() const;
    /// Runs the next queued step; false when there was none.
    bool RunBuildStep();

    Engine& engine_;
    std::string name_;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;  // null: released, not yet compacted
    mutable size_t holes_ = 0;
    std::vector<Ref<Behaviour>> pendingWake_;
    int buildDepth_ = 0;
    bool parked_ = false;  // built in the background, waiting for activation
    std::deque<BuildStep> buildSteps_;
    size_t totalSteps_ = 0;
};

}  // namespace tv
