#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace tv {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI values on top of the TweenManager service. Each tween is tied to
// the component it moves and ends quietly when that goes; without a
// TweenManager the value is set at once and the returned handle is empty.

Tween DOAnchorPos(RectTransform* rt, Vec2 end, float duration);
Tween DOSizeDelta(RectTransform* rt, Vec2 end, float duration);
/// The graphic's own colour (images, raw images, texts).
Tween DOColor(Graphic* g, Color end, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOFade(CanvasGroup* g, float endAlpha, float duration);

}  // namespace tv
