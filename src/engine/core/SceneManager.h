#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace tv {

class Engine;
class Scene;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

/// Progress of a background scene load. It rises as the builder and its build
/// steps run (never falling back) and stops at 0.9 until allowSceneActivation is
/// set; the switch then happens at the end of a frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

/// Scenes by name. One scene is active at a time; a second, persistent scene
/// holds the objects marked to survive loads. Loads take effect at the end of
/// the frame in which they were asked for (the last step of the frame).
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    /// Forgets a scene's builder (a build without that scene; the active scene stays).
    void Unregister(const std::string& name);
    bool Has(const std::string& name) const;

    /// Direct load: the current scene goes and the new one is built at frame end.
    /// Returns false (and logs) for an unknown name.
    bool LoadScene(const std::string& name);
    /// Background load: the scene is built parked over the next frame(s),
    /// and swapped in once allowSceneActivation is true. The builder runs at the end
    /// of one frame; its build steps (Scene::AddBuildStep) then run at the ends of
    /// the following frames, as many per frame as fit in buildStepBudget (at least one).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// Seconds of build steps a background load may spend in one frame.
    double buildStepBudget = 0.006;

    Scene* activeScene() const { return active_.get(); }
    const std::string& ActiveSceneName() const;
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject* go);

    /// Fired after a scene has become active and its objects are awake.
    Event<const std::string&> sceneLoaded;

    /// Engine: run the pending load, if any. Returns true when a scene changed.
    bool ProcessPending();
    /// A direct load waits for the end of the frame.
    bool hasPendingLoad() const { return !pendingDirect_.empty(); }
    /// Engine: destroy every scene (shutdown).
    void UnloadAll();

private:
    void Activate(std::unique_ptr<Scene> next);
    void DropDiscarded();
    void DestroyRoots(Scene& scene);

    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> staged_;
    // Parked scenes whose load was replaced mid-frame; their behaviours may sit in a
    // pass snapshot, so they are torn down at the end of the frame, not on the spot.
    std::vector<std::unique_ptr<Scene>> discarded_;
    std::string pendingDirect_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::string emptyName_;
};

}  // namespace tv
