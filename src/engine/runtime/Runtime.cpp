#include "engine/runtime/Runtime.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"

namespace tv {

// Platform backends that exist only with a window (renderer, input, audio...).
struct Runtime::Backends {};

Runtime::Runtime() = default;

Runtime::~Runtime() {
    // Scenes go first, while every service their objects may touch still exists.
    engine_.scenes().UnloadAll();
    backends_.reset();
}

bool Runtime::Start(const RuntimeOptions& options, std::string* error) {
    options_ = options;
    if (options.seed) engine_.random().Seed(*options.seed);

    paths_ = std::make_unique<Paths>();
    if (!options.dataDir.empty()) paths_->SetDataDir(options.dataDir);
    settings_ = std::make_unique<SettingsStore>(paths_->DataDir() / SettingsStore::kFileName);
    config_ = std::make_unique<BuildConfig>(BuildConfig::Load(*paths_));
    engine_.Provide<Paths>(paths_.get());
    engine_.Provide<SettingsStore>(settings_.get());
    engine_.Provide<BuildConfig>(config_.get());

    backends_ = std::make_unique<Backends>();
    (void)error;
    return true;
}

void Runtime::Frame(double dt) { engine_.Tick(dt); }

bool Runtime::Screenshot(const std::string& path, std::string* error) {
    if (error) *error = "no window to capture (" + path + ")";
    return false;
}

bool Runtime::quitRequested() const { return engine_.quitRequested(); }

}  // namespace tv
