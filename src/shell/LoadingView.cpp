#include "shell/LoadingView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LoadingScript.h"

namespace tv {

void LoadingView::Start() {
    if (RectTransform* b = ball.get()) ballBaseY_ = b->anchoredPosition().y;
    Apply();
}

void LoadingView::Update() {
    const float dt = time().unscaledDeltaTime;
    clock_ += dt;
    // The bar is full when the load is ready to switch (0.9 of the operation).
    const float target = script ? std::clamp(script->progress() / 0.9f, 0.0f, 1.0f) : 0.0f;
    const float step = (target - shown_) * std::min(1.0f, dt * fillRate);
    shown_ = std::clamp(shown_ + std::max(step, 0.0f), shown_, 1.0f);
    Apply();
}

void LoadingView::Apply() {
    if (RectTransform* f = barFill.get()) {
        f->SetAnchorMax({shown_, 1});
        f->SetOffsetMax({0, 0});
    }
    if (RectTransform* b = ball.get()) {
        const float phase = bounceSeconds > 0 ? std::fmod(clock_, bounceSeconds) / bounceSeconds : 0;
        // A ball bouncing off a line: fast at the bottom, slow at the top.
        const float h = 4 * phase * (1 - phase);
        b->SetAnchoredPosition({b->anchoredPosition().x, ballBaseY_ + bounceHeight * h});
    }
    if (Text* l = label.get()) {
        const int dots = dotSeconds > 0 ? static_cast<int>(clock_ / dotSeconds) % 4 : 3;
        l->SetText(text + std::string(static_cast<size_t>(dots), '.'));
    }
}

}  // namespace tv
