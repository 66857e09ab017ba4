/*
 * Show sets a target and Update eases the written number towards it, with every change going
 * through Write so that shown_ matches the text.
 */
#include "scenes/kit/UiCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace tv {

void UiCounter::Show(int value, bool animate) {
    from_ = shown_;
    to_ = value;
    elapsed_ = 0;
    running_ = animate && seconds > 0 && from_ != to_;
    if (!running_) Write(to_);
}

void UiCounter::Update() {
    if (!running_) return;
    elapsed_ += time().unscaledDeltaTime;
    const float t = elapsed_ >= seconds ? 1.0f : elapsed_ / seconds;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    // From 0 to 100 at half time gives 87.5, rounded to 88.
    Write(t >= 1 ? to_ : from_ + static_cast<int>(std::lround((to_ - from_) * eased)));
    if (t >= 1) running_ = false;
}

void UiCounter::Write(int v) {
    shown_ = v;
    if (Text* t = text.get()) t->SetText(std::to_string(v));
}

}  // namespace tv
