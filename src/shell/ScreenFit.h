#pragma once
#include "engine/core/Math.h"

namespace tv {

class CanvasScaler;
class Engine;
class GameObject;
class Screen;

/// What the screen fitters share: the screen's size and unsafe strips, the reference
/// canvas's size in its own units, and the two tests of a screen's shape. The layouts
/// are made for a 9:16 portrait screen (1080 x 1920 canvas units).
struct ScreenFit {
    /// The screen, in pixels.
    int width = 1080;
    int height = 1920;
    /// The unsafe strips at the top and bottom, in pixels (see Strips).
    float top = 0;
    float bottom = 0;
    /// The reference canvas's size in canvas units.
    Vec2 canvas{1080, 1920};
    /// Canvas units per screen pixel (the canvas's width ÷ the screen's width), and screen
    /// pixels per canvas unit up the screen (the screen's height ÷ the canvas's height).
    float canvasMult = 1;
    float screenToRectMult = 1;

    /// The screen as the engine sees it now; the canvas is the one `scaler` sizes
    /// (null: the standard 1080 x 1920 canvas that keeps its width).
    static ScreenFit Measure(const Engine& engine, const CanvasScaler* scaler);
    static ScreenFit Measure(const Screen& screen, const CanvasScaler* scaler);
    /// The nearest canvas scaler on `go` or above it; null when there is none.
    static CanvasScaler* FindScaler(GameObject* go);

    /// Tall: W ÷ H, rounded to a whole number with halves to even, is below 1 - every
    /// ratio of 0.5 or less (1:2 included), none above (9:16 is not tall).
    static bool IsTall(int w, int h);
    /// Narrower than 9:16 (W ÷ H < 0.5625).
    static bool IsNarrowerThan9x16(int w, int h);
    /// Wider than 9:16 (W ÷ H > 0.5625).
    static bool IsWiderThan9x16(int w, int h);
    /// The one phone whose strips are fixed: 1125 x 2436 pixels.
    static bool IsIphoneX(int w, int h) { return w == 1125 && h == 2436; }
    /// The unsafe strips of a screen, in pixels: 74 at the top and 59 at the bottom on a
    /// 1125 x 2436 screen whatever its safe area says; otherwise what the safe area leaves
    /// at each end (`safe` in pixels, y up).
    static void Strips(int w, int h, const Rect& safe, float& top, float& bottom);

    bool tall() const { return IsTall(width, height); }
    /// Pixels to canvas units and back.
    float ToCanvas(float px) const { return px * canvasMult; }
    float ToPixels(float units) const { return units * screenToRectMult; }
};

}  // namespace tv
