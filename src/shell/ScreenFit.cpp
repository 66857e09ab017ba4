/*
 * Turns the screen's pixel size and safe area into the numbers the fitters share. Measure takes
 * the strips from Strips and one scale from the scaler, or from the width over 1080, and derives
 * the canvas size and both conversion factors from that scale.
 */
#include "shell/ScreenFit.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace tv {

bool ScreenFit::IsTall(int w, int h) {
    // A size of zero or less passes none of the three shape tests.
    if (w <= 0 || h <= 0) return false;
    // nearbyint rounds halves to even in the default rounding mode: 0.5 goes to 0.
    return std::nearbyint(static_cast<double>(w) / static_cast<double>(h)) < 1;
}

bool ScreenFit::IsNarrowerThan9x16(int w, int h) {
    // 16 w < 9 h, in whole numbers: no rounding at the edge.
    return w > 0 && h > 0 && 16LL * w < 9LL * h;
}

// At exactly 9:16 neither this nor IsNarrowerThan9x16 holds: for 1080 x 1920 both products are
// 17280.
bool ScreenFit::IsWiderThan9x16(int w, int h) {
    return w > 0 && h > 0 && 16LL * w > 9LL * h;
}

void ScreenFit::Strips(int w, int h, const Rect& safe, float& top, float& bottom) {
    if (IsIphoneX(w, h)) {
        top = 74;
        bottom = 59;
        return;
    }
    // With a height of 2400 and a safe area from y 60 to 2300, top is 100 and bottom 60; a safe
    // area reaching past the screen gives 0, not a negative strip.
    top = std::max(0.0f, static_cast<float>(h) - safe.yMax());
    bottom = std::max(0.0f, safe.y);
}

ScreenFit ScreenFit::Measure(const Screen& screen, const CanvasScaler* scaler) {
    ScreenFit f;
    f.width = screen.width();
    f.height = screen.height();
    Strips(f.width, f.height, screen.safeArea(), f.top, f.bottom);
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    float s = w / 1080.0f;
    if (scaler && scaler->enabled()) s = scaler->ComputeScaleFactor(w, h);
    // Written this way round so that NaN, as well as zero or less, becomes 1.
    if (!(s > 0)) s = 1;
    f.canvas = {w / s, h / s};
    // A 1440 x 2560 screen without a scaler has s = 4/3: the canvas is 1080 x 1920, canvasMult
    // 0.75 and screenToRectMult 4/3.
    f.canvasMult = f.canvas.x / w;
    f.screenToRectMult = h / f.canvas.y;
    return f;
}

ScreenFit ScreenFit::Measure(const Engine& engine, const CanvasScaler* scaler) {
    if (const Screen* screen = engine.Get<Screen>()) return Measure(*screen, scaler);
    Screen standard;
    return Measure(standard, scaler);
}

CanvasScaler* ScreenFit::FindScaler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<CanvasScaler>()) return s;
    return nullptr;
}

}  // namespace tv
