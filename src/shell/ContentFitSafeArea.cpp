/*
 * Insets the listed panels from the top and bottom of a tall screen. Fit measures the strips,
 * adjusts them in pixels by the chosen mode, then converts them to canvas units and writes them as
 * offsets. The offsets are set outright rather than added, so repeating Fit does not pile them up.
 */
#include "shell/ContentFitSafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shell/ScreenFit.h"

namespace tv {
namespace {

// The extra strip of the HighLowLines mode, in canvas units.
constexpr float kHighLowAdLine = 100;

}  // namespace

void ContentFitSafeArea::Awake() {
    Fit();
}

void ContentFitSafeArea::Fit() {
    CanvasScaler* scaler = sampleScaler ? sampleScaler.get() : ScreenFit::FindScaler(gameObject());
    const ScreenFit f = ScreenFit::Measure(engine(), scaler);
    if (!f.tall()) return;
    canvasMult = f.canvasMult;
    screenToRectMult = f.screenToRectMult;
    // Pixels from here on, until the offsets.
    float top = f.top, bottom = f.bottom;
    if (fitMode == Mode::Simple) {
        if (hasAdLine) top += f.ToPixels(adLineHeight);
        if (stretchToMinMaxElements) {
            // Never past the screen's own edge.
            top = std::max(0.0f, top - f.ToPixels(maxToContentTop));
            bottom = std::max(0.0f, bottom - f.ToPixels(maxToContentBottom));
        }
    } else {
        if (hasAdLine) top += f.ToPixels(kHighLowAdLine);
        const float toTop = std::max(0.0f, f.ToPixels(highLineToTop));
        const float toBottom = std::max(0.0f, f.ToPixels(lowLineToBottom));
        // Space the line already keeps from the edge counts towards the strip: with a strip of 60,
        // a distance of 40 leaves 20 and one of 80 leaves 0.
        bottom = toBottom < bottom ? bottom - toBottom : 0;
        top = toTop < top ? top - toTop : 0;
    }
    topInset_ = f.ToCanvas(top);
    bottomInset_ = f.ToCanvas(bottom);
    for (const Ref<RectTransform>& p : vertCutPanels) {
        RectTransform* rt = p.get();
        if (!rt) continue;
        rt->SetOffsetMin({rt->offsetMin().x, bottomInset_});
        // Negative because offsets grow upwards, so the top edge has to move down.
        rt->SetOffsetMax({rt->offsetMax().x, -topInset_});
    }
}

}  // namespace tv
