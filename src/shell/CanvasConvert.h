#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasScaler;
class RectTransform;
struct ScreenFit;

/// Fits a canvas's panels to a phone taller than 9:16 or with unsafe strips at the top and
/// bottom: on its first frame it applies the method chosen for the canvas.
/// - WholeScale (width at most half the height): the main panel becomes a 9:16 panel as
///   tall as the safe area, scaled to the screen's width.
/// - VerticalShrink (narrower than 9:16): the main panel hangs from the top, below the top
///   strip, and ends above the bottom one; `moveUps`, `moveDowns` and `moveDowns0` move.
/// - OneByOneHorizontal: the panels of `panelsToFit` wider than the main panel (or marked
///   PanelFixW with fixWidthAnyway) are scaled to fit.
/// - VertPlusOneOneHori: vertical shrink, one-by-one horizontal fit, vertical separation.
/// - VertCutSize (width at most half the height): the panels of `vertCutPanels` lose the
///   two strips from their height.
/// The strips follow the one safe-area rule of the screen fitters (ScreenFit::Strips) and
/// are converted to canvas units with the canvas's own scale.
class CanvasConvert : public Behaviour {
public:
    enum class ShrinkMethod {
        WholeScale = 0,
        VerticalShrink = 1,
        OneByOneHorizontal = 2,
        VertPlusOneOneHori = 3,
        VertCutSize = 4,
        None = 5
    };

    /// The canvas's scaler; null: the canvas this object is on.
    Ref<CanvasScaler> sampleScaler;
    Ref<RectTransform> shrinkPanel;
    ShrinkMethod myShrinkMehtod = ShrinkMethod::None;
    std::vector<Ref<RectTransform>> moveUps, moveDowns, moveDowns0;
    std::vector<Ref<RectTransform>> panelsToFit;
    std::vector<Ref<RectTransform>> vertCutPanels;

    // Computed by the methods.
    float canvasMult = 1;
    float difTopCanv = 0;
    float difBotCanv = 0;
    bool iphoneX = false;

    /// The chosen method, for the screen as it is now (it runs once by itself, on the first frame).
    void UseShrinkMethod();
    void WholeScale();
    void VerticalShrink();
    void OneByOneHorizontal();
    void VertCutSize();

protected:
    void Start() override;

private:
    ScreenFit Measure() const;
};

}  // namespace tv
