/*
 * Judges a press over several frames and reports a tap on release. A press spoilt by a second
 * finger or by straying stays spoilt, even if the pointer returns to its start.
 */
#include "colouring/view/TapTracker.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace tv {

bool TapTracker::Step(const Input& input) {
    if (input.GetPointerDown()) {
        pressing_ = true;
        spoilt_ = false;
        pressedAt_ = input.pointerPosition();
    }
    if (pressing_ && (input.touchCount() > 1 || Vec2::Distance(input.pointerPosition(), pressedAt_) > slop))
        spoilt_ = true;
    if (!input.GetPointerUp()) return false;
    const bool tap = pressing_ && !spoilt_;
    pressing_ = false;
    return tap;
}

Vec2 TapTracker::PointerUp(const Engine& engine) {
    const Input* input = engine.Get<Input>();
    if (!input) return {};
    const Screen* screen = engine.Get<Screen>();
    // Flips y: on a screen 800 pixels high, a pointer 100 from the top comes out as 700.
    const float h = screen ? static_cast<float>(screen->height()) : input->screenSize().y;
    const Vec2 p = input->pointerPosition();
    return {p.x, h - p.y};
}

}  // namespace tv
