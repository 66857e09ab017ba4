#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"

namespace tv {
class Scene;
class SettingsStore;
class Paths;
}  // namespace tv

namespace tv::test {

/// Boots the whole runtime headless for one test: fixed frame time, a fresh
/// temporary data folder (removed afterwards), a seeded random, and the game's
/// scenes registered. Tests step frames and advance game time precisely.
class TestHost {
public:
    struct Options {
        bool window = false;  ///< a headless window and renderer (for pixels and UI)
        int width = 540;
        int height = 960;
        uint64_t seed = 12345;
        double frameTime = 1.0 / 60.0;
        bool autoplay = false;
    };
    TestHost();
    explicit TestHost(const Options& options);
    ~TestHost();

    Runtime& runtime() { return *runtime_; }
    Engine& engine() { return runtime_->engine(); }
    Scene& scene();
    SettingsStore& settings();
    Paths& paths();
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Runs n frames of the fixed frame time.
    void Step(int frames = 1);
    /// Runs frames until scaled game time has moved on by `seconds` (gives up
    /// after `seconds` worth of real frames times 100, e.g. at time scale 0).
    void Advance(double seconds);
    /// Runs frames until real (unscaled) time has moved on by `seconds`.
    void AdvanceRealtime(double seconds);
    /// Loads a scene by name and steps one frame so it is active and awake.
    bool Load(const std::string& sceneName);

private:
    Options options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace tv::test
