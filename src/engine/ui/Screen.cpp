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
    float x0 = std::clamp(safeArea_.x, 0.0f, full.width), y0 = std::clamp(safeArea_.y, 0.0f, full.height);
    float x1 = std::clamp(safeArea_.xMax(), x0, full.width), y1 = std::clamp(safeArea_.yMax(), y0, full.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

}  // namespace tv
