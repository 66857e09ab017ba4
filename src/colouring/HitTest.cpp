/*
 * Decides whether a tap lands on an area: the pointer is taken into the rectangle's own space,
 * mapped to a pixel of the mask and compared with the least alpha, and the click action runs only
 * on a hit.
 */
#include "colouring/HitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void HitTest::Awake() {
    if (!myRT) myRT = GetComponent<RectTransform>();
    if (!myRawImage) myRawImage = GetComponent<RawImage>();
    SetWantsFrameCallbacks(false);
}

void HitTest::PixelFor(Vec2 local, Vec2 rectSize, int w, int h, int& column, int& row) {
    // Halves round to even, as the platform's rounding does.
    const float x = std::nearbyint(static_cast<float>(w) / 2 + local.x * static_cast<float>(w) / rectSize.x);
    // Local (0, 0) is the centre: with w = 100 on a rectangle 200 wide, x = 50 gives 50 + 25 =
    // column 75. The right edge, x = 100, gives 100 and is clamped to 99.
    const float y = std::nearbyint(static_cast<float>(h) / 2 + local.y * static_cast<float>(h) / rectSize.y);
    column = std::clamp(static_cast<int>(x), 0, std::max(0, w - 1));
    row = std::clamp(static_cast<int>(y), 0, std::max(0, h - 1));
}

bool HitTest::ClickOnImage(Vec2 pointer) {
    RectTransform* rt = myRT.get();
    if (!interactable || !rt || !clickEvent) return false;
    const Rect r = rt->rect();
    // Negated comparisons also refuse a NaN size; PixelFor divides by both.
    if (!(r.width > 0) || !(r.height > 0)) return false;
    const Transform::Affine world = rt->transform()->localToWorld();
    if (!world.Invertible()) return false;
    const Vec2 local = world.Inverse().Apply(pointer) - r.center();
    bool hit = true;
    if (mask) {
        const int w = std::max(1, static_cast<int>(pixelRect.width));
        const int h = std::max(1, static_cast<int>(pixelRect.height));
        int column = 0, row = 0;
        PixelFor(local, {r.width, r.height}, w, h, column, row);
        // Rows are counted from the bottom of the image; the mask keeps them top down.
        const int x = static_cast<int>(pixelRect.x) + column;
        // With h = 10, row 0 reads the mask's line pixelRect.y + 9.
        const int y = static_cast<int>(pixelRect.y) + (h - 1 - row);
        hit = static_cast<float>(mask->At(x, y)) / 255.0f >= minHit;
    }
    if (!hit) return false;
    clickEvent();
    return true;
}

}  // namespace tv
