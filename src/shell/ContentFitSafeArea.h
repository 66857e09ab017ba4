#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasScaler;
class RectTransform;

/// Keeps a scene's content out of a tall phone's unsafe strips (notch, rounded corners,
/// home bar): when it wakes on a screen whose width is at most half its height, it insets
/// the panels of `vertCutPanels` from the top and the bottom. On other screens it does
/// nothing. The panels are usually stretched over the canvas; their sides stay as they are.
///
/// Distances set here are canvas units; the strips are measured in pixels and converted
/// with the canvas's own scale, so an inset is exactly as tall as its strip on any screen.
class ContentFitSafeArea : public Behaviour {
public:
    enum class Mode { Simple = 0, HighLowLines = 1 };

    ContentFitSafeArea() { SetWantsFrameCallbacks(false); }

    Mode fitMode = Mode::Simple;
    std::vector<Ref<RectTransform>> vertCutPanels;
    /// The reference canvas; null: the canvas this object is on.
    Ref<CanvasScaler> sampleScaler;
    /// Computed when it wakes.
    float canvasMult = 1;
    float screenToRectMult = 1;

    /// Simple: let the content reach up to these distances into the insets.
    bool stretchToMinMaxElements = false;
    float maxToContentTop = 0;
    float maxToContentBottom = 0;
    /// HighLowLines: how far the content's highest and lowest lines already stand from the
    /// edges; only what the strips take beyond that is inset.
    float highLineToTop = 0;
    float lowLineToBottom = 0;
    /// An extra strip kept free at the top (Simple: `adLineHeight`; HighLowLines: 100).
    bool hasAdLine = false;
    float adLineHeight = 0;

    /// The insets applied by the last fit, in canvas units (0 when the screen is not tall).
    float topInset() const { return topInset_; }
    float bottomInset() const { return bottomInset_; }

    /// Fits again for the screen as it is now (it fits once by itself, when it wakes).
    void Fit();

protected:
    void Awake() override;

private:
    float topInset_ = 0;
    float bottomInset_ = 0;
};

}  // namespace tv
