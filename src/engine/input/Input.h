#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace tv {

/// Pointer, touches, pinch, keys and wheel, latched once per frame.
///
/// Raw events (from SDL through HandleSdlEvent, or injected by tests) are queued
/// and applied at the next BeginFrame, in arrival order. Each button, key and
/// finger makes at most one transition per frame: a press and a release that
/// both arrive between two frames are reported as down on one frame and up on
/// the next, so no press is ever lost and code that reads Down, then held, then
/// Up in one Update always sees them in the order they happened. An event that
/// would make a second transition waits, with everything after it, for the next
/// frame.
///
/// Positions are screen pixels as SDL reports them: origin top-left, y down.
/// Converting to world units is the camera's job.
///
/// The primary pointer is the first touch, or else the left mouse button. A
/// press keeps its source until it is released; when a finger and the mouse go
/// down together, the finger wins. Only a finger (or mouse press) that lands
/// after the previous primary press ended can become the next primary press.
class Input : public System {
public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Adds this as a system and provides it as a service. Must outlive its use by the engine.
    void Install(Engine& engine);

    // Primary pointer.
    bool GetPointerDown() const { return pointerDown_; }  ///< went down this frame
    bool GetPointer() const {
        return pointerHeld_;
    }  ///< held (true on the down frame, false on the up frame)
    bool GetPointerUp() const { return pointerUp_; }  ///< went up this frame
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// The current (or last) primary press came from a finger.
    bool pointerIsTouch() const { return pointerTouch_; }

    // Touches, in the order the fingers landed. Ended touches are listed for the frame they end in.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    /// Spread of the first two fingers this frame divided by last frame's; 1 when not pinching.
    float pinchScale() const { return pinchScale_; }

    // Keys.
    bool GetKeyDown(KeyCode key) const { return Flag(keyDown_, key); }
    bool GetKey(KeyCode key) const { return Flag(keyHeld_, key); }
    bool GetKeyUp(KeyCode key) const { return Flag(keyUp_, key); }

    // Mouse.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Wheel movement this frame; y > 0 is away from the user (scroll up).
    Vec2 mouseScrollDelta() const { return scroll_; }

    /// Size of the screen in pixels; finger positions (normalised by SDL) are scaled by it.
    /// A window resize event updates it too.
    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screenSize_; }

    /// Raw entry for the window's event listener: takes a `const SDL_Event*`.
    /// Mouse, finger, key, wheel and window-focus events are used; others ignored.
    void HandleSdlEvent(const void* sdlEvent);

    // Injection (tests, the test host, bots). Latched at the next BeginFrame like real events.
    void InjectPointerDown(Vec2 screenPos);  ///< left mouse button down
    void InjectPointerMove(Vec2 screenPos);
    void InjectPointerUp(Vec2 screenPos);
    /// Began, Moved or Ended (Stationary is ignored).
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 screenPos);
    void InjectKey(KeyCode key, bool down);
    void InjectScroll(Vec2 delta);
    /// Lets go of every held button, key and finger (focus loss).
    void ReleaseAll();

    /// Events waiting for a later frame.
    size_t queuedEventCount() const { return queue_.size(); }

    void BeginFrame(Engine&) override { Latch(); }
    /// What BeginFrame does, for use without an engine.
    void Latch();

private:
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        KeyDown,
        KeyUp,
        Scroll,
        Release
    };
    struct RawEvent {
        Kind kind;
        Vec2 pos;
        int id = 0;
        KeyCode key = KeyCode::None;
    };
    using KeyFlags = std::array<bool, static_cast<size_t>(KeyCode::Count)>;
    static bool Flag(const KeyFlags& f, KeyCode k) {
        auto i = static_cast<size_t>(k);
        return i < f.size() && f[i];
    }

    void Push(RawEvent e) { queue_.push_back(e); }
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const RawEvent& e);
    bool ApplyRelease();
    Touch* Find(int fingerId);
    void UpdatePointer();
    void UpdatePinch();
    int MapFinger(int64_t touchId, int64_t fingerId, bool create);

    std::vector<RawEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<uint64_t> touchBeganFrame_;  // parallel to touches_
    std::vector<bool> touchTransition_;      // parallel to touches_: began or ended this frame
    uint64_t frame_ = 0;

    bool mouseHeld_ = false;
    bool mouseDownThisFrame_ = false;
    bool mouseUpThisFrame_ = false;
    uint64_t mousePressFrame_ = 0;
    Vec2 mousePosition_;
    Vec2 scroll_;

    KeyFlags keyHeld_{}, keyDown_{}, keyUp_{};

    enum class Source { None, Mouse, Touch };
    Source source_ = Source::None;
    int primaryFinger_ = -1;
    uint64_t lastReleaseFrame_ = 0;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerTouch_ = false;
    Vec2 pointerPosition_;

    float pinchScale_ = 1;
    int pinchA_ = -1, pinchB_ = -1;
    float pinchSpread_ = 0;

    Vec2 screenSize_{1080, 1920};
    std::map<std::pair<int64_t, int64_t>, int> sdlFingers_;
};

}  // namespace tv
