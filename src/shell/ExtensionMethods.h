#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace tv {

class RectTransform;
class Text;

/// Small helpers the screens share.
struct ExtensionMethods {
    static Color SetAlpha(Color c, float alpha) { return c.WithAlpha(alpha); }
    /// Corners of a box: (min x, min y), (max x, min y), (min x, max y), (max x, max y).
    static Vec2 Get2D00(const Rect& b) { return {b.x, b.y}; }
    static Vec2 Get2D10(const Rect& b) { return {b.xMax(), b.y}; }
    static Vec2 Get2D01(const Rect& b) { return {b.x, b.yMax()}; }
    static Vec2 Get2D11(const Rect& b) { return {b.xMax(), b.yMax()}; }
    /// Changes a rectangle's pivot without moving it; nothing for no rectangle.
    static void SetPivot(RectTransform* rt, Vec2 pivot);
    /// A tween of a text label's colour.
    static Tween DOColor(Text* text, Color end, float duration);
};

}  // namespace tv
