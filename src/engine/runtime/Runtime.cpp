#include "engine/runtime/Runtime.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/MemoryRelease.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/VideoOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiSystem.h"

namespace tv {

namespace {

// Web replies and the rewarded-video clock advance once per frame, at input time,
// so their callbacks land before the frame's game logic.
class PlatformPump : public System {
public:
    PlatformPump(WebRequestQueue& web, PlatformServices& platform) : web_(web), platform_(platform) {}
    void BeginFrame(Engine& engine) override {
        web_.Poll();
        if (platform_.rewardedVideo) platform_.rewardedVideo->Tick(engine.time().unscaledDeltaTime);
    }

private:
    WebRequestQueue& web_;
    PlatformServices& platform_;
};

// Saves that failed (a full disk, say) are tried again every few seconds of real time,
// less often while they keep failing.
class SaveRetryPump : public System {
public:
    void BeginFrame(Engine& engine) override {
        SaveStatus& status = SaveStatus::Global();
        if (!status.Failing()) {
            wait_ = kFirstWait;
            since_ = 0;
            return;
        }
        since_ += engine.time().unscaledDeltaTime;
        if (since_ < wait_) return;
        since_ = 0;
        if (status.RetryNow() > 0) wait_ = std::min(wait_ * 2, kLongestWait);
    }

private:
    static constexpr double kFirstWait = 2.0;
    static constexpr double kLongestWait = 30.0;
    double wait_ = kFirstWait;
    double since_ = 0;
};

}  // namespace

// Everything that talks to the machine. Declared in dependency order: later
// members may use earlier ones and are destroyed first.
struct Runtime::Backends {
    std::unique_ptr<Window> window;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<WebRequestQueue> web;
    PlatformServices platform;
    FakePlatformServices fakeViews;
    bool fake = false;
    std::unique_ptr<PlatformPump> pump;
    SaveRetryPump saveRetry;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<AnimatorSystem> animators;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiSystem> ui;  // after render: it unhooks its overlay pass first
    std::unique_ptr<Resources> resources;
    std::unique_ptr<AsyncTextureLoader> pictures;  // after the window: its workers stop first
    std::unique_ptr<MemoryRelease> memory;
    int rawListener = 0;
    Connection focusConn;
    Connection resizeConn;
};

namespace {

// How a phone's unsafe strips look over a desktop window: shaded, with a notch in the middle
// of the top one and a home bar over the bottom one, so a run shows the phone's shape.
void DrawUnsafeStrips(RenderDevice& d, const Screen& screen) {
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    const Rect safe = screen.safeArea();  // y up
    const float top = h - safe.yMax(), bottom = safe.y, left = safe.x, right = w - safe.xMax();
    const Color shade{0, 0, 0, 0.55f};
    if (top > 0) {
        d.FillRect({0, 0, w, top}, shade);
        const float notchW = std::min(w * 0.5f, w - 2 * top);
        d.FillRect({(w - notchW) * 0.5f, 0, notchW, top * 0.8f}, Color::Black());
    }
    if (bottom > 0) {
        d.FillRect({0, h - bottom, w, bottom}, shade);
        const float barH = std::max(2.0f, bottom * 0.1f);
        d.FillRect({w * 0.33f, h - bottom * 0.5f - barH * 0.5f, w * 0.34f, barH}, {1, 1, 1, 0.8f});
    }
    if (left > 0) d.FillRect({0, top, left, h - top - bottom}, shade);
    if (right > 0) d.FillRect({w - right, top, right, h - top - bottom}, shade);
}

}  // namespace

Runtime::Runtime() = default;

Runtime::~Runtime() {
    // Scenes go first, while every service their objects may touch still exists.
    engine_.scenes().UnloadAll();
    if (backends_ && backends_->window && backends_->rawListener)
        backends_->window->RemoveRawEventListener(backends_->rawListener);
    backends_.reset();
    // A last try for anything that could not be saved, while the data folder is still ours.
    if (dataLock_ && SaveStatus::Global().RetryNow() > 0) {
        std::string items;
        for (const std::string& what : SaveStatus::Global().FailingItems()) items += (items.empty() ? "" : ", ") + what;
        Log::Error("Not saved at exit: " + items);
    }
}

void TuneAllocator() {
#if defined(__GLIBC__)
    static const bool done = [] {
        return mallopt(M_ARENA_MAX, 2) == 1 && mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    }();
    (void)done;
#endif
}

bool Runtime::Start(const RuntimeOptions& options, std::string* error) {
    options_ = options;
    if (options.seed) engine_.random().Seed(*options.seed);

    paths_ = std::make_unique<Paths>();
    if (!options.dataDir.empty()) paths_->SetDataDir(options.dataDir);
    dataLock_ = DataFolderLock::Acquire(paths_->ResolveDataDir(), error);
    if (!dataLock_) return false;
    // Holding the lock, nobody else writes here: what a crash left half written can go.
    SaveStatus::Global().Reset();
    Files::RemoveOrphanTemporaries(paths_->ResolveDataDir());
    engine_.Provide<SaveStatus>(&SaveStatus::Global());
    settings_ = std::make_unique<SettingsStore>(paths_->DataDir() / SettingsStore::kFileName);
    config_ = std::make_unique<BuildConfig>(BuildConfig::Load(*paths_));
    engine_.Provide<Paths>(paths_.get());
    engine_.Provide<SettingsStore>(settings_.get());
    engine_.Provide<BuildConfig>(config_.get());

    backends_ = std::make_unique<Backends>();
    Backends& b = *backends_;
    b.resources = std::make_unique<Resources>(*paths_);
    engine_.Provide<Resources>(b.resources.get());
    // The art decodes on other cores while the window and the services start.
    if (options.prefetchArt) b.resources->PrefetchGenerated();
    if (options.window) {
        WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.headless = options.headless;
        std::string why;
        b.window = Window::Create(wo, &why);
        if (!b.window) {
            if (error) *error = why.empty() ? "cannot open a window" : why;
            return false;
        }
        engine_.Provide<Window>(b.window.get());
        b.focusConn = b.window->focusChanged.Subscribe([this](bool focused) { engine_.SetFocus(focused); });
    }

    b.audio = std::make_unique<AudioDevice>(options.audio);
    engine_.Provide<AudioDevice>(b.audio.get());

    b.web = std::make_unique<WebRequestQueue>();
    engine_.Provide<WebRequestQueue>(b.web.get());

    b.fake = options.fakePlatform;
    if (options.fakePlatform) {
        b.platform = MakeFakePlatformServices(&b.fakeViews);
    } else {
        // The desktop "ad" is our own overlay; rewarded_video = none turns it off.
        DesktopPlatformOptions po;
        std::string video = config_->Get("rewarded_video").value_or("overlay");
        po.video.hasVideo = video != "none" && video != "off";
        if (auto secs = config_->Get("rewarded_video_seconds")) {
            float v = std::strtof(secs->c_str(), nullptr);
            if (v >= 1 && v <= 120) po.video.durationSeconds = v;
            else Log::Warning("rewarded_video_seconds must be 1..120; keeping the default");
        }
        po.video.skipAfterSeconds = std::min(5.0f, po.video.durationSeconds);
        po.videoPresenter = std::make_unique<VideoOverlay>(engine_);
        b.platform = MakeDesktopPlatformServices(paths_->DataDir(), {}, std::move(po));
    }
    engine_.Provide<PlatformServices>(&b.platform);

    // Systems in frame order. BeginFrame: input, then the UI events that read it,
    // then web replies. FixedStep: physics. Animate: tweens, then animators.
    // Layout: UI. Visibility and Render: the render system, which draws the UI last.
    b.input = std::make_unique<Input>();
    b.input->Install(engine_);
    b.input->SetScreenSize(options.width, options.height);
    if (b.window) {
        Input* input = b.input.get();
        b.input->SetScreenSize(b.window->drawableWidth(), b.window->drawableHeight());
        b.rawListener = b.window->AddRawEventListener([input](const void* ev) { input->HandleSdlEvent(ev); });
    }
    b.events = std::make_unique<EventSystem>(engine_);
    engine_.AddSystem(b.events.get());

    b.pump = std::make_unique<PlatformPump>(*b.web, b.platform);
    engine_.AddSystem(b.pump.get());
    engine_.AddSystem(&b.saveRetry);

    b.physics = std::make_unique<PhysicsWorld>(engine_);
    engine_.AddSystem(b.physics.get());

    b.tweens = std::make_unique<TweenManager>(engine_);
    b.tweens->Install();
    b.animators = std::make_unique<AnimatorSystem>();
    b.animators->Install(engine_);

    b.ui = std::make_unique<UiSystem>(engine_);
    engine_.AddSystem(b.ui.get());

    // Drawing comes last among the systems: it sees the frame's final state.
    if (b.window) {
        b.render = std::make_unique<RenderSystem>(engine_, b.window.get());
    } else {
        b.render = std::make_unique<RenderSystem>(engine_);
        b.render->SetScreenSize(options.width, options.height);
    }
    engine_.AddSystem(b.render.get());
    b.ui->Attach(*b.render);
    // Without a window the UI still lays out and takes clicks on a screen of the asked size.
    if (!b.window) b.ui->screen().SetSize(options.width, options.height);
    if (options.safeArea) {
        const SafeAreaInsets& in = *options.safeArea;
        Screen& screen = b.ui->screen();
        screen.SetSafeAreaInsets(static_cast<float>(in.top), static_cast<float>(in.bottom),
                                 static_cast<float>(in.left), static_cast<float>(in.right));
        if (b.window)
            b.render->AddOverlayPass(
                [this](RenderDevice& d) {
                    if (const Screen* sc = engine_.Get<Screen>()) DrawUnsafeStrips(d, *sc);
                },
                1000);
    }

    b.resources->SetFonts(engine_.Get<FontLibrary>());  // the UI's fonts, for text in the world
    b.pictures = std::make_unique<AsyncTextureLoader>();
    engine_.Provide<AsyncTextureLoader>(b.pictures.get());
    // The last system: after a change of scene it runs once the others have let go.
    b.memory = std::make_unique<MemoryRelease>(b.pictures.get());
    engine_.AddSystem(b.memory.get());
    engine_.Provide<MemoryRelease>(b.memory.get());

    std::string names;
    for (const std::string& n : config_->Names()) names += (names.empty() ? "" : ", ") + n;
    Log::Info("runtime started: data in " + paths_->DataDir().string() +
              (names.empty() ? "; no build settings" : "; build settings: " + names));
    // Debug runs show the values too; secret ones are masked by the logger.
    for (const std::string& n : config_->Names()) Log::Debug("  " + n + " = " + config_->Get(n).value_or(""));
    return true;
}

void Runtime::Frame(double dt) {
    if (Window* w = window()) {
        if (!w->PollEvents()) engine_.Quit();
    }
    const int ticks = std::max(1, options_.speed);
    RenderSystem* render = backends_ ? backends_->render.get() : nullptr;
    for (int i = 0; i < ticks && !engine_.quitRequested(); ++i) {
        // Every frame is drawn (captures and render targets see what they always see);
        // only the last of them reaches the screen.
        if (render) render->SetPresenting(i + 1 == ticks);
        engine_.Tick(dt);
    }
}

bool Runtime::Screenshot(const std::string& path, std::string* error) {
    Window* w = window();
    if (!w) {
        if (error) *error = "no window to capture";
        return false;
    }
    Image img = w->ReadPixels();
    if (img.empty() || !ImageCodec::Save(img, path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

void Runtime::SetScreenSize(int width, int height) {
    Backends& b = *backends_;
    if (b.window) {
        b.window->SetSize(width, height);
        b.input->SetScreenSize(b.window->drawableWidth(), b.window->drawableHeight());
    } else {
        b.render->SetScreenSize(width, height);
        b.input->SetScreenSize(width, height);
        b.ui->screen().SetSize(width, height);
    }
}

bool Runtime::quitRequested() const { return engine_.quitRequested(); }
Window* Runtime::window() { return backends_ ? backends_->window.get() : nullptr; }
AudioDevice& Runtime::audio() { return *backends_->audio; }
WebRequestQueue& Runtime::web() { return *backends_->web; }
PlatformServices& Runtime::platform() { return backends_->platform; }
FakePlatformServices* Runtime::fakes() { return backends_->fake ? &backends_->fakeViews : nullptr; }

}  // namespace tv
