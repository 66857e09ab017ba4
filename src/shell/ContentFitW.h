#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasScaler;
class RectTransform;

/// Scales an element to the screen's width on a tall phone (width at most half the
/// height): by k = W ÷ (H × 9/16), the screen's shape relative to 9:16, either as a scale
/// or on its size. It fits once, on its first frame, then runs `fitFinishedEvent`.
class ContentFitW : public Behaviour {
public:
    enum class Mode { ByScale = 0, BySizeDelta = 1 };

    /// The element; null: this object's own rectangle.
    Ref<RectTransform> thisRT;
    /// Not used by the fitting (kept for the screens that read it).
    Ref<RectTransform> parentPanlel;
    Ref<CanvasScaler> sampleScaler;
    Mode fitMode = Mode::ByScale;
    /// ByScale: widen the element by 1/k as well, so it still spans the same width.
    bool wStretched = false;
    /// On a screen that is not tall, end without running the event.
    bool dontInvokeIfMethodReturned = false;
    std::function<void()> fitFinishedEvent;

    // Computed on the first frame.
    bool iphoneX = false;
    float canvasMult = 1;
    float difTopCanv = 0;
    float difBotCanv = 0;
    /// The scale applied (1 until fitted); other screens read it to undo it.
    float wMultScale = 1;

    void TryInvokeEvents();

protected:
    void Start() override;
};

}  // namespace tv
