/*
 * Turns raw input, from SDL or injected, into a per-frame snapshot. Both routes append to one
 * queue and leave button, key and touch state alone; Latch() then opens a new frame, feeds the
 * queue through Apply() until an event is refused, and finally derives the primary pointer and the
 * pinch from the result. That order matters, since UpdatePointer() and UpdatePinch() read what
 * Apply() has just written. The screen size and the SDL finger map don't wait for Latch(): they
 * change as soon as an event arrives.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace tv {

namespace {

// Maps by the key's symbol, so the keyboard layout decides, not the physical position. Unmapped
// keys give None, which HandleSdlEvent() drops.
KeyCode FromSdl(SDL_Keycode k) {
    // The range mappings need KeyCode to list letters, digits and function keys contiguously in
    // SDL's order: SDLK_c is SDLK_a + 2, so it becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace

Input::Input() = default;
Input::~Input() = default;

void Input::Install(Engine& engine) {
    engine.AddSystem(this);
    engine.Provide<Input>(this);
}

// The result points into touches_, so it must not be kept past the next Latch(), which may add or
// erase entries.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Also finds a touch that has ended this frame; Apply() relies on that to hold back a new landing
// with the same id.
Touch* Input::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::SetScreenSize(int width, int height) {
    // The floor of 1 keeps both sides positive: a size of 0 x 0 is stored as 1 x 1.
    screenSize_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

// ---- injection -------------------------------------------------------------

void Input::InjectPointerDown(Vec2 p) {
    Push({Kind::MouseDown, p});
}
void Input::InjectPointerMove(Vec2 p) {
    Push({Kind::MouseMove, p});
}
void Input::InjectPointerUp(Vec2 p) {
    Push({Kind::MouseUp, p});
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 p) {
    switch (phase) {
        case TouchPhase::Began:
            Push({Kind::TouchBegin, p, fingerId});
            break;
        case TouchPhase::Moved:
            Push({Kind::TouchMove, p, fingerId});
            break;
        case TouchPhase::Ended:
            Push({Kind::TouchEnd, p, fingerId});
            break;
        // Latch() itself gives this phase to a finger that has no news, so there is nothing to
        // queue.
        case TouchPhase::Stationary:
            break;
    }
}
void Input::InjectKey(KeyCode key, bool down) {
    // Apply() indexes the key arrays without a bounds check, and Count would be one past their
    // end.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    Push({down ? Kind::KeyDown : Kind::KeyUp, {}, 0, key});
}
void Input::InjectScroll(Vec2 delta) {
    Push({Kind::Scroll, delta});
}
void Input::ReleaseAll() {
    // Queued like any other event, so presses that arrived earlier are still reported first and
    // held state stays as it is until a Latch() applies the release.
    Push({Kind::Release, {}});
}

// ---- SDL -------------------------------------------------------------------

int Input::MapFinger(int64_t touchId, int64_t fingerId, bool create) {
    // The device id is part of the key, so equal finger ids on two touch devices stay apart.
    auto key = std::make_pair(touchId, fingerId);
    if (auto it = sdlFingers_.find(key); it != sdlFingers_.end()) return it->second;
    // A motion or lift of an unmapped finger ends here, for example one still on the glass after
    // focus loss cleared the map.
    if (!create) return -1;
    // Lowest free small number, so ids read like finger indices.
    int id = 0;
    // Tries 0, 1, 2... against the ids in use; the break leaves before ++id runs. With 0 and 2
    // taken, 0 fails, 1 passes and 1 is returned.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : sdlFingers_) taken = taken || v == id;
        if (!taken) break;
    }
    sdlFingers_[key] = id;
    return id;
}

void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches already arrive as finger events; SDL's mouse copies of them would double up.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            Push({e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, p});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Push({Kind::MouseMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL negates the values when the wheel direction is flipped; the sign undoes that, so
            // y > 0 keeps one meaning.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Push(
                {Kind::Scroll, {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)}});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // mouse copies of the mouse
            // SDL gives finger positions as fractions of the window. On a 1080 x 1920 screen,
            // (0.5, 0.25) becomes (540, 480).
            Vec2 p{e.tfinger.x * screenSize_.x, e.tfinger.y * screenSize_.y};
            int id = MapFinger(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) {
                Push({Kind::TouchBegin, p, id});
            } else if (e.type == SDL_FINGERMOTION) {
                Push({Kind::TouchMove, p, id});
            } else {
                Push({Kind::TouchEnd, p, id});
                // The id is free as soon as the lift is queued, perhaps before it is latched. A
                // new finger may reuse it at once; queue order and the Ended check in Apply() keep
                // the two touches apart.
                sdlFingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat while a key is held is not a new press.
            if (e.key.repeat) return;
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) Push({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, 0, k});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release is queued before the map is cleared, so a finger landing later may
                // get an old id but its TouchBegin still comes after the release.
                ReleaseAll();
                sdlFingers_.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetScreenSize(e.window.data1, e.window.data2);
            }
            return;
        default:
            return;
    }
}

// ---- latching --------------------------------------------------------------

void Input::Latch() {
    // The first latched frame is 1, which leaves 0 in mousePressFrame_ to mean no press yet.
    ++frame_;
    // Retire last frame's edges.
    mouseDownThisFrame_ = mouseUpThisFrame_ = false;
    scroll_ = {};
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Ended touches have had their one visible frame. Walking backwards keeps the remaining
    // indices valid while erasing, and the parallel arrays must lose the same index.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended) {
            touches_.erase(touches_.begin() + static_cast<long>(i));
            touchBeganFrame_.erase(touchBeganFrame_.begin() + static_cast<long>(i));
            touchTransition_.erase(touchTransition_.begin() + static_cast<long>(i));
        }
    }
    // Deltas restart from zero here because Apply() adds up the moves of a frame.
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {};
        touchTransition_[i] = false;
    }

    // Stops at the first refused event, which stays at the front. Press, release, press queued
    // together give down on this frame, up on the next and down on the one after. Erasing waits
    // until the loop ends, as it shifts the elements being read.
    size_t used = 0;
    while (used < queue_.size() && Apply(queue_[used])) ++used;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));

    UpdatePointer();
    UpdatePinch();
}

// A refusal must leave the state untouched, because the same event is applied again next frame.
// True means consumed, even when the event had no effect.
bool Input::Apply(const RawEvent& e) {
    auto keyIndex = static_cast<size_t>(e.key);
    switch (e.kind) {
        case Kind::MouseDown:
            if (mouseDownThisFrame_ || mouseUpThisFrame_) return false;
            mousePosition_ = e.pos;
            if (mouseHeld_) return true;  // a second press without release: nothing new
            mouseHeld_ = mouseDownThisFrame_ = true;
            mousePressFrame_ = frame_;
            return true;
        case Kind::MouseUp:
            if (mouseDownThisFrame_ || mouseUpThisFrame_) return false;
            mousePosition_ = e.pos;
            // A release with no press held, such as one following a focus loss, is consumed
            // without an up edge.
            if (!mouseHeld_) return true;
            mouseHeld_ = false;
            mouseUpThisFrame_ = true;
            return true;
        case Kind::MouseMove:
            mousePosition_ = e.pos;
            return true;
        case Kind::TouchBegin: {
            if (Touch* t = Find(e.id)) {
                if (t->phase == TouchPhase::Ended) return false;  // same finger again: next frame
                return true;                                      // already down
            }
            // The three arrays grow together; their indices must keep matching.
            touches_.push_back({e.id, e.pos, {}, TouchPhase::Began});
            touchBeganFrame_.push_back(frame_);
            touchTransition_.push_back(true);
            return true;
        }
        case Kind::TouchMove: {
            Touch* t = Find(e.id);
            if (!t || t->phase == TouchPhase::Ended) return true;
            // Several moves in one frame add up: 100 to 104 to 110 gives a delta of 10.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // A finger that moves in its landing frame stays Began, so the landing is not hidden;
            // its delta still counts.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchEnd: {
            Touch* t = Find(e.id);
            if (!t || t->phase == TouchPhase::Ended) return true;
            if (t->phase == TouchPhase::Began) return false;  // lifted in its landing frame: next frame
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = TouchPhase::Ended;
            touchTransition_[static_cast<size_t>(t - touches_.data())] = true;
            return true;
        }
        case Kind::KeyDown:
            // The limit is per key, so different keys can change in one frame, but a refused key
            // event also holds back everything queued behind it.
            if (keyDown_[keyIndex] || keyUp_[keyIndex]) return false;
            if (!keyHeld_[keyIndex]) keyHeld_[keyIndex] = keyDown_[keyIndex] = true;
            return true;
        case Kind::KeyUp:
            if (keyDown_[keyIndex] || keyUp_[keyIndex]) return false;
            if (keyHeld_[keyIndex]) {
                keyHeld_[keyIndex] = false;
                keyUp_[keyIndex] = true;
            }
            return true;
        case Kind::Scroll:
            scroll_ += e.pos;
            return true;
        case Kind::Release:
            return ApplyRelease();
    }
    return true;
}

bool Input::ApplyRelease() {
    // All or nothing, so a release never splits over two frames.
    if (mouseDownThisFrame_) return false;
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) return false;
    for (size_t i = 0; i < keyHeld_.size(); ++i)
        if (keyDown_[i]) return false;
    // Whatever is still held was pressed in an earlier frame, so it may go up now. Anything that
    // already went up this frame is no longer held and is left alone.
    if (mouseHeld_) {
        mouseHeld_ = false;
        mouseUpThisFrame_ = true;
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].phase == TouchPhase::Ended) continue;
        touches_[i].phase = TouchPhase::Ended;
        touchTransition_[i] = true;
    }
    for (size_t i = 0; i < keyHeld_.size(); ++i) {
        if (keyHeld_[i]) {
            keyHeld_[i] = false;
            keyUp_[i] = true;
        }
    }
    return true;
}

void Input::UpdatePointer() {
    pointerDown_ = pointerUp_ = false;
    bool released = false;
    if (source_ == Source::Touch) {
        const Touch* t = FindTouch(primaryFinger_);
        if (t) pointerPosition_ = t->position;
        // A finger that is no longer listed counts as released too, so the pointer cannot stay
        // held by it.
        if (!t || t->phase == TouchPhase::Ended) released = true;
    } else if (source_ == Source::Mouse) {
        pointerPosition_ = mousePosition_;
        if (mouseUpThisFrame_ || !mouseHeld_) released = true;
    }
    if (released) {
        pointerUp_ = true;
        pointerHeld_ = false;
        source_ = Source::None;
        primaryFinger_ = -1;
        // Later presses are compared with this frame number to decide whether they may take over.
        lastReleaseFrame_ = frame_;
        return;  // one pointer transition per frame; a new press is picked up next frame
    }
    // A press in progress keeps its source; further fingers or a mouse press don't disturb it.
    if (source_ != Source::None) return;

    // A new press: a finger that landed since the last release, else a fresh mouse press.
    for (size_t i = 0; i < touches_.size(); ++i) {
        // Say the primary finger lifts in frame 10: one that landed in frame 8 is passed over,
        // while one that landed in frame 10 becomes primary in frame 11.
        if (touches_[i].phase == TouchPhase::Ended || touchBeganFrame_[i] < lastReleaseFrame_) continue;
        source_ = Source::Touch;
        primaryFinger_ = touches_[i].fingerId;
        pointerPosition_ = touches_[i].position;
        pointerTouch_ = true;
        pointerDown_ = pointerHeld_ = true;
        return;
    }
    // The same rule for the mouse: pressed in frame 5 and still held when a finger releases in
    // frame 9, it must be pressed again to become primary.
    if (mouseHeld_ && mousePressFrame_ >= lastReleaseFrame_ && mousePressFrame_ > 0) {
        source_ = Source::Mouse;
        pointerPosition_ = mousePosition_;
        pointerTouch_ = false;
        pointerDown_ = pointerHeld_ = true;
        return;
    }
    // Hovering mouse: the pointer follows it while nothing is pressed.
    if (touches_.empty()) pointerPosition_ = mousePosition_;
}

void Input::UpdatePinch() {
    pinchScale_ = 1;
    if (touches_.size() < 2) {
        // Forgetting the pair makes the next pinch start from a scale of 1 instead of comparing
        // with an old spread.
        pinchA_ = pinchB_ = -1;
        pinchSpread_ = 0;
        return;
    }
    const Touch& a = touches_[0];
    const Touch& b = touches_[1];
    float spread = Vec2::Distance(a.position, b.position);
    // A ratio needs the same two fingers in the same order as last frame, so a changed pair gives
    // 1 rather than a jump, and the threshold avoids dividing by almost zero. A spread going from
    // 200 to 250 gives 1.25.
    if (a.fingerId == pinchA_ && b.fingerId == pinchB_ && pinchSpread_ > 1e-3f)
        pinchScale_ = spread / pinchSpread_;
    pinchA_ = a.fingerId;
    pinchB_ = b.fingerId;
    // Stored even when no ratio was taken, as the baseline for the next frame.
    pinchSpread_ = spread;
}

}  // namespace tv
