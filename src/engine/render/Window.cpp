/*
 * Opens an SDL window with its renderer and render device, passes on its events and reads frames
 * back. Create() builds the parts in order and gives up with a message at the first failure.
 * PollEvents() then drains the queue each time it is called, emitting focus and size signals
 * before the raw listeners run. Whether the renderer is software decides how resizing, presenting
 * and reading pixels behave, because only an accelerated one needs a saved copy of the frame.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace tv {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderDevice> device;
    std::vector<std::pair<int, RawEventListener>> listeners;
    // Ids rise from 1 and are not handed out again after a removal.
    int nextListener = 1;
    bool quit = false;
    bool focused = true;
    bool headless = false;
    bool software = false;
    // Set only once the video subsystem has started, so the destructor undoes no more than this
    // window's own start.
    bool videoInited = false;
    bool keepLastFrame = false;
    // Filled by Present() when keepLastFrame is on and the renderer is accelerated.
    Image lastFrame;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    // Torn down in reverse order of creation: the device uses the renderer, and the renderer draws
    // to the window. The null checks matter when Create() fails half way and drops a partly built
    // Window.
    impl_->device.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    auto isHeadlessDriver = [](const char* d) {
        // Null is accepted, since both getenv and SDL_GetCurrentVideoDriver can return it.
        return d && (std::strcmp(d, "dummy") == 0 || std::strcmp(d, "offscreen") == 0);
    };
    const char* envDriver = std::getenv("SDL_VIDEODRIVER");
    const bool headlessAsked = options.headless || isHeadlessDriver(envDriver);
    // Must precede SDL_InitSubSystem, which is where SDL picks its driver.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL falls back to its offscreen driver when there is no display; without
    // --headless that is a missing display, not a silent invisible game.
    if (!headlessAsked && !envDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return fail("no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display available (") + SDL_GetError() + "); run with --headless");
    w->impl_->videoInited = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver SDL really chose decides, not the request; one of the invisible drivers that
    // nobody asked for is an error on the next line.
    w->impl_->headless = isHeadlessDriver(driver);
    if (w->impl_->headless && !headlessAsked) return fail("no display available; run with --headless");

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (w->impl_->headless) flags |= SDL_WINDOW_HIDDEN;
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!w->impl_->window) return fail(std::string("cannot open a window: ") + SDL_GetError());

    // If no accelerated renderer can be made, the pointer stays null and the block after this one
    // tries software. Headless windows go there directly.
    if (!w->impl_->headless) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, rflags);
        if (!w->impl_->renderer) Log::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
    }
    if (!w->impl_->renderer) {
        w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
        w->impl_->software = true;
    }
    if (!w->impl_->renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Asks the renderer itself as well, since SetSize(), Present() and ReadPixels() all depend on
    // this flag.
    if (SDL_GetRendererInfo(w->impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        w->impl_->software = true;
    SDL_SetRenderDrawBlendMode(w->impl_->renderer, SDL_BLENDMODE_BLEND);
    w->impl_->device = std::make_unique<RenderDevice>(w->impl_->renderer);
    return w;
}

// Returns false once a quit was asked for, by an event or by RequestQuit(), and keeps doing so
// because the flag is not cleared. The queue is still emptied first.
bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            impl_->quit = true;
            break;
        case SDL_WINDOWEVENT:
            // Signals go out only on a real change. `focused` starts as true, so a first focus
            // gain emits nothing.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !impl_->focused) {
                impl_->focused = true;
                focusChanged.Emit(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && impl_->focused) {
                impl_->focused = false;
                focusChanged.Emit(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL also sends this event for size changes made through its API, so after
                // SetSize() listeners may hear the same size twice.
                resized.Emit(drawableWidth(), drawableHeight());
            }
            break;
        default:
            break;
        }
        // Copy: a listener may add or remove listeners.
        auto snapshot = impl_->listeners;
        // Every event type gets here, handled above or not. A listener removed during the loop
        // still receives this event, and one added starts with the next.
        for (auto& [id, fn] : snapshot) fn(&e);
    }
    return !impl_->quit;
}

bool Window::quitRequested() const { return impl_->quit; }
void Window::RequestQuit() { impl_->quit = true; }
bool Window::focused() const { return impl_->focused; }
bool Window::headless() const { return impl_->headless; }
bool Window::softwareRenderer() const { return impl_->software; }

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(impl_->window, &w, nullptr);
    return w;
}
int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(impl_->window, nullptr, &h);
    return h;
}
// In pixels, whereas width() is in window units; on a high-DPI display a window 800 units wide may
// be 1600 pixels across.
int Window::drawableWidth() const {
    int w = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, nullptr);
    return w;
}
int Window::drawableHeight() const {
    int h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
    // The software renderer draws into the window surface, which follows the
    // size only once it is asked for again.
    if (impl_->software) SDL_GetWindowSurface(impl_->window);
    // Emitted at once, so listeners know the new size without waiting for PollEvents().
    resized.Emit(drawableWidth(), drawableHeight());
}

// Copied into a string because SDL needs a terminating null, which a string_view does not promise.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(impl_->window, std::string(title).c_str()); }

int Window::AddRawEventListener(RawEventListener listener) {
    int id = impl_->nextListener++;
    impl_->listeners.emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveRawEventListener(int id) {
    std::erase_if(impl_->listeners, [id](auto& p) { return p.first == id; });
}

RenderDevice& Window::device() { return *impl_->device; }

void Window::SetKeepLastFrame(bool on) {
    impl_->keepLastFrame = on;
    // Frees the copy, and keeps an old frame from turning up if the option is switched on again.
    if (!on) impl_->lastFrame = {};
}

void Window::Present() {
    // Copied before presenting, because SDL leaves the back buffer's contents undefined
    // afterwards.
    if (impl_->keepLastFrame && !impl_->software) impl_->lastFrame = ReadBackBuffer();
    SDL_RenderPresent(impl_->renderer);
}

Image Window::ReadPixels() const {
    // Empty until the first Present() after the option was switched on.
    if (impl_->keepLastFrame && !impl_->software) return impl_->lastFrame;
    return ReadBackBuffer();
}

Image Window::ReadBackBuffer() const {
    Image img;
    img.width = drawableWidth();
    img.height = drawableHeight();
    if (img.empty()) return {};
    // Rows are packed without padding, matching the pitch of width * 4 passed below; 640 x 480
    // takes 1228800 bytes.
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    // The software renderer keeps the presented frame in the window surface, so
    // this is the last frame; on an accelerated renderer it is whatever the driver
    // left in the back buffer (SetKeepLastFrame makes Present copy it first).
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
        Log::Warning(std::string("reading the frame failed: ") + SDL_GetError());
        return {};
    }
    return img;
}

// The window keeps ownership of both handles and destroys them in its destructor, so callers must
// not hold them longer.
void* Window::nativeRenderer() const { return impl_->renderer; }
void* Window::nativeWindow() const { return impl_->window; }

}  // namespace tv
