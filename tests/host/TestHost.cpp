/*
 * Builds a complete game runtime for one test, drives it frame by frame and removes its traces
 * afterwards. The constructor starts the runtime on a temporary data folder, boots the game and
 * loads an empty scene; from then on time moves only through Step, which Load, FinishGestures and
 * both Advance calls use. Gestures are queued on the pointer script and reach the game as later
 * frames are stepped. Setup problems are recorded as test failures rather than thrown.
 */
#include "host/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "scenes/Boot.h"

namespace tv::test {

TestHost::TestHost() : TestHost(Options{}) {}

TestHost::TestHost(const Options& options) : options_(options) {
    // SDL reads its driver names from the environment when it initialises, so both must be set
    // before the runtime starts. The dummy drivers need no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string templ = (std::filesystem::temp_directory_path() / "tovanel-test-XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, which is why templ is a
    // mutable string and is read only afterwards.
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
    ro.audio = options.audio;
    ro.speed = options.speed;
    ro.prefetchArt = false;  // tests load what they use; no decoding threads per test
    runtime_ = std::make_unique<Runtime>();
    std::string err;
    if (!runtime_->Start(ro, &err)) ADD_FAILURE() << "runtime did not start: " << err;
    pointer_ = std::make_unique<PointerScript>(*engine().Get<Input>());
    // The program's own start: a test begins where a first launch begins.
    BootGame(engine(), {.autoplay = options.autoplay});
    Load("Empty");
}

// The pointer script goes first because it was built on the Input of the runtime's engine. The
// statics are reset once the runtime is gone, so values written during its teardown are cleared
// too.
TestHost::~TestHost() {
    pointer_.reset();
    runtime_.reset();
    // Whatever the test did (or failed half way through), the next one starts clean.
    ResetGameStatics();
    std::error_code ec;
    // With an error code the removal reports failure there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

Scene& TestHost::scene() { return *engine().scenes().activeScene(); }
SettingsStore& TestHost::settings() { return runtime_->settings(); }
Paths& TestHost::paths() { return runtime_->paths(); }

void TestHost::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        pointer_->Step();  // latched by Input in this same frame
        runtime_->Frame(options_.frameTime);
    }
}

// Without a camera the point comes back unmapped and the failure is recorded, so the test runs on
// but cannot pass.
Vec2 TestHost::WorldToScreen(Vec2 world) {
    Camera* cam = Camera::main(engine());
    if (!cam) {
        ADD_FAILURE() << "no main camera to map world points";
        return world;
    }
    return cam->WorldToScreenPoint(world);
}

void TestHost::DragScreen(Vec2 from, Vec2 to, int frames) { pointer_->Drag(from, to, frames); }
void TestHost::DragWorld(Vec2 from, Vec2 to, int frames) { pointer_->Drag(WorldToScreen(from), WorldToScreen(to), frames); }
void TestHost::TapWorld(Vec2 at) { pointer_->Tap(WorldToScreen(at)); }
void TestHost::Pinch(Vec2 centre, float startSpread, float endSpread, int frames) {
    pointer_->Pinch(centre, startSpread, endSpread, frames);
}
// The bound ends the wait even if the script never reports done.
void TestHost::FinishGestures() {
    for (int guard = 0; guard < 10000 && !pointer_->done(); ++guard) Step();
}

Image TestHost::Capture() {
    Window* w = runtime_->window();
    if (!w) {
        ADD_FAILURE() << "Capture needs TestHost::Options::window";
        return {};
    }
    return w->ReadPixels();
}

void TestHost::Resize(int width, int height) { runtime_->SetScreenSize(width, height); }

// At 1/60 s per frame, one second allows about 6010 frames, so a time scale of 0.5 (120 frames)
// fits easily while scale 0 still ends. The 1e-9 absorbs rounding in the summed frame times, which
// could otherwise cost an extra frame.
void TestHost::Advance(double seconds) {
    const double target = engine().time().time + seconds;
    const long limit = static_cast<long>(seconds / options_.frameTime * 100) + 10;
    for (long i = 0; i < limit && engine().time().time + 1e-9 < target; ++i) Step();
}

// Needs no frame limit as long as unscaled time moves on in each frame, which it does even at time
// scale 0.
void TestHost::AdvanceRealtime(double seconds) {
    const double target = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime + 1e-9 < target) Step();
}

// The name is compared after the step, so the result is also false when another scene is active by
// the end of that frame.
bool TestHost::Load(const std::string& sceneName) {
    if (!engine().scenes().LoadScene(sceneName)) return false;
    Step();
    return engine().scenes().ActiveSceneName() == sceneName;
}

}  // namespace tv::test
