/*
 * Turns the wheel's angle into a peg number each frame; when the number changes by no more than
 * one turn's pegs, it plays the tick and kicks the pointer, which then settles back. Start records
 * the first number so that Update has something to compare with.
 */
#include "rewards/WheelOfFortuneTicker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "session/ISoundPlayer.h"

namespace tv {

long long WheelOfFortuneTicker::Border(float angle) const {
    const float step = 360.0f / static_cast<float>(pegs > 0 ? pegs : 1);
    // Floor rather than truncation keeps the steps even across zero: with 10 pegs and no offset,
    // 35 gives 0, 36 gives 1 and -1 gives -1.
    return static_cast<long long>(std::floor((angle - pegOffset) / step));
}

void WheelOfFortuneTicker::Start() {
    if (GameObject* w = wheel.get()) lastBorder_ = Border(w->transform()->localRotation());
    if (GameObject* p = pointer.get()) pointerRest_ = p->transform()->localRotation();
}

void WheelOfFortuneTicker::Update() {
    GameObject* w = wheel.get();
    if (!w) return;
    const long long border = Border(w->transform()->localRotation());
    if (border != lastBorder_) {
        // A jump back (a new spin starts from the normalised angle) is no peg passing.
        const bool passed = std::llabs(border - lastBorder_) <= pegs;
        lastBorder_ = border;
        if (passed) {
            // Several pegs crossed within one frame still count as one tick.
            ++ticks;
            kick_ = kickDegrees;
            ISoundPlayer::Play(engine(), tickSound);
        }
    }
    if (GameObject* p = pointer.get()) {
        kick_ *= std::exp(-settlePerSecond * time().deltaTime);
        if (kick_ < 0.05f) kick_ = 0;
        p->transform()->SetLocalRotation(pointerRest_ + kick_);
    }
}

}  // namespace tv
