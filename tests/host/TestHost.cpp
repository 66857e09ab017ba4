#include "host/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "scenes/Scenes.h"

namespace tv::test {

TestHost::TestHost() : TestHost(Options{}) {}

TestHost::TestHost(const Options& options) : options_(options) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string templ = (std::filesystem::temp_directory_path() / "tovanel-test-XXXXXX").string();
    if (!mkdtemp(templ.data())) ADD_FAILURE() << "cannot make a temporary data folder";
    dataDir_ = templ;

    RuntimeOptions ro;
    ro.headless = true;
    ro.window = options.window;
    ro.width = options.width;
    ro.height = options.height;
    ro.dataDir = dataDir_.string();
    ro.seed = options.seed;
    ro.fixedFrameTime = options.frameTime;
    ro.fakePlatform = true;
    runtime_ = std::make_unique<Runtime>();
    std::string err;
    if (!runtime_->Start(ro, &err)) ADD_FAILURE() << "runtime did not start: " << err;
    RegisterScenes(engine().scenes(), {options.autoplay});
    Load("Empty");
}

TestHost::~TestHost() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

Scene& TestHost::scene() { return *engine().scenes().activeScene(); }
SettingsStore& TestHost::settings() { return runtime_->settings(); }
Paths& TestHost::paths() { return runtime_->paths(); }

void TestHost::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Frame(options_.frameTime);
}

void TestHost::Advance(double seconds) {
    const double target = engine().time().time + seconds;
    const long limit = static_cast<long>(seconds / options_.frameTime * 100) + 10;
    for (long i = 0; i < limit && engine().time().time + 1e-9 < target; ++i) Step();
}

void TestHost::AdvanceRealtime(double seconds) {
    const double target = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime + 1e-9 < target) Step();
}

bool TestHost::Load(const std::string& sceneName) {
    if (!engine().scenes().LoadScene(sceneName)) return false;
    Step();
    return engine().scenes().ActiveSceneName() == sceneName;
}

}  // namespace tv::test
