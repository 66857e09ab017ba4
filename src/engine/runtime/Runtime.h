#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/runtime/RuntimeOptions.h"

namespace tv {

class DataFolderLock;
class Paths;
class SettingsStore;
class BuildConfig;
class Window;
class AudioDevice;
class WebRequestQueue;
struct PlatformServices;
struct FakePlatformServices;

/// Sets glibc's allocator up for a program that decodes large pictures now and then:
/// - Images are decoded on worker threads and freed on the main one; glibc gives every thread
///   an arena of its own, and the freed pixels stayed resident in the workers' arenas. Two
///   arenas keep that down.
/// - Blocks from 256 KB up (pictures, textures, decode buffers) are always mapped on their
///   own and unmapped when freed. Left to itself glibc raises that threshold to the largest
///   block freed so far (up to 32 MB), so after the first large picture every later one came
///   from the heap, and the heap stayed as large as the largest picture ever open.
/// The program calls it first thing (tests leave the allocator as it is).
void TuneAllocator();

/// The composition root: owns the engine and every platform service, in a
/// known order, and registers them with the engine as services and systems.
/// The program owns one; the TestHost owns one per test.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Brings everything up. On failure returns false with a one-line reason. The data folder
    /// comes first: one that cannot be used, or that another copy of the game holds, fails
    /// the start before anything else happens.
    bool Start(const RuntimeOptions& options, std::string* error);
    /// One shown frame: platform events, then Engine::Tick (`speed` times, each of `dt`,
    /// presenting only the last).
    void Frame(double dt);
    /// Writes the last drawn frame to a PNG file (needs a window).
    bool Screenshot(const std::string& path, std::string* error);

    Engine& engine() { return engine_; }
    Paths& paths() { return *paths_; }
    SettingsStore& settings() { return *settings_; }
    BuildConfig& config() { return *config_; }
    /// Null without a window (pure logic tests).
    Window* window();
    /// Resizes the window (or, without one, the off-screen size) - tests switch aspect ratios.
    void SetScreenSize(int width, int height);
    AudioDevice& audio();
    WebRequestQueue& web();
    PlatformServices& platform();
    /// The fakes' typed views when started with fakePlatform, else null.
    FakePlatformServices* fakes();
    const RuntimeOptions& options() const { return options_; }
    bool quitRequested() const;

private:
    struct Backends;
    RuntimeOptions options_;
    std::unique_ptr<DataFolderLock> dataLock_;  // first in, last out: held while anything may save
    Engine engine_;
    std::unique_ptr<Paths> paths_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<BuildConfig> config_;
    std::unique_ptr<Backends> backends_;
};

}  // namespace tv
