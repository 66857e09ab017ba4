/*
 * Keeps the screen size and a safe area given as a rectangle or as edge insets. Insets are
 * resolved on each read, so they follow a later resize.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace tv {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Rect Screen::safeArea() const {
    Rect full(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    if (!hasSafeArea_) return full;
    const Rect area =
        insets_ ? Rect(left_, bottom_, full.width - left_ - right_, full.height - top_ - bottom_) : safeArea_;
    // The far edges are clamped from x0 and y0, so sizes never go negative: width 100 with side
    // insets of 60 gives 60 to 40, clamped to 60 to 60.
    float x0 = std::clamp(area.x, 0.0f, full.width), y0 = std::clamp(area.y, 0.0f, full.height);
    float x1 = std::clamp(area.xMax(), x0, full.width), y1 = std::clamp(area.yMax(), y0, full.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    hasSafeArea_ = true;
    insets_ = false;
}

void Screen::SetSafeAreaInsets(float top, float bottom, float left, float right) {
    top_ = std::max(top, 0.0f);
    bottom_ = std::max(bottom, 0.0f);
    left_ = std::max(left, 0.0f);
    right_ = std::max(right, 0.0f);
    hasSafeArea_ = insets_ = true;
}

}  // namespace tv
