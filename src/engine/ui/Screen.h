#pragma once
#include "engine/core/Math.h"

namespace tv {

/// The screen as the UI sees it: its size in pixels and the safe area (the part
/// free of notches and rounded corners). Both in pixels with the origin at the
/// bottom-left and y up, the way the canvases measure. UiSystem provides it as a
/// service and keeps the size in step with the render device; desktop builds and
/// tests set the safe area by hand.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    /// The whole screen unless a safe area was set (it is then clipped to the screen).
    Rect safeArea() const;
    void SetSafeArea(const Rect& area);
    /// The safe area as strips cut from each edge, in pixels; it follows the screen's size.
    void SetSafeAreaInsets(float top, float bottom, float left, float right);
    void ClearSafeArea() { hasSafeArea_ = insets_ = false; }

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    bool insets_ = false;
    float top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

}  // namespace tv
