#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"

namespace tv {
class PointerScript;
struct Image;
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
        bool audio = true;  ///< false: the runtime's audio device stays silent, as on a machine without one
        int speed = 1;      ///< game frames per Step (the runtime's watch speed)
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

    /// Scripted pointer input, played one frame per Step: a press, `frames` moves,
    /// a release. Screen points are pixels (y down); world points go through the
    /// main camera at the time of the call.
    void DragScreen(Vec2 from, Vec2 to, int frames = 8);
    void DragWorld(Vec2 from, Vec2 to, int frames = 8);
    void TapWorld(Vec2 at);
    void Pinch(Vec2 centreScreen, float startSpread, float endSpread, int frames = 8);
    /// Steps until every scripted gesture has been played.
    void FinishGestures();
    PointerScript& pointer() { return *pointer_; }
    Vec2 WorldToScreen(Vec2 world);

    /// Pixels of the last drawn frame (needs Options::window).
    Image Capture();
    /// Changes the screen size (window or off-screen) and lays out again on the next frame.
    void Resize(int width, int height);

private:
    Options options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<PointerScript> pointer_;
};

}  // namespace tv::test
