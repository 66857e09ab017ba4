#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace tv {

class RenderDevice;

/// How the program's window is made.
struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tovanel";
    bool resizable = true;
    /// Forces the dummy video driver and the software renderer (tests, --headless).
    /// Setting SDL_VIDEODRIVER=dummy in the environment has the same effect.
    bool headless = false;
    bool vsync = false;
};

/// RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
    /// Pixel (x, y) with y counted from the top row.
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

/// The desktop window and its SDL renderer. One per program.
class Window {
public:
    /// Receives every SDL event PollEvents sees; the pointer is an `const SDL_Event*`
    /// (input code casts it; game code never sees SDL).
    using RawEventListener = std::function<void(const void* sdlEvent)>;

    /// Null with a one-line reason in `error` when there is no display to open.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains the event queue: quit, resize and focus change are handled here,
    /// then every event goes to the raw listeners. False once quit was asked for.
    bool PollEvents();
    bool quitRequested() const;
    void RequestQuit();
    bool focused() const;
    bool headless() const;
    bool softwareRenderer() const;

    /// Window size in screen points and the renderer's output size in pixels.
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    /// Changes the window size (tests switch aspect ratios this way).
    void SetSize(int width, int height);
    void SetTitle(std::string_view title);

    /// Returns an id for RemoveRawEventListener.
    int AddRawEventListener(RawEventListener listener);
    void RemoveRawEventListener(int id);
    Event<bool> focusChanged;        ///< true when the window regained focus
    Event<int, int> resized;         ///< new drawable size in pixels

    /// Drawing surface for this window's renderer.
    RenderDevice& device();
    /// Shows the frame drawn since the last Present.
    void Present();
    /// The last presented frame as RGBA, rows top to bottom. Exact on the software
    /// renderer; an accelerated one needs SetKeepLastFrame(true) beforehand, which
    /// makes every Present copy the frame out first.
    Image ReadPixels() const;
    void SetKeepLastFrame(bool on);
    /// The underlying `SDL_Renderer*` / `SDL_Window*`, for engine back ends only.
    void* nativeRenderer() const;
    void* nativeWindow() const;

private:
    Window();
    Image ReadBackBuffer() const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
