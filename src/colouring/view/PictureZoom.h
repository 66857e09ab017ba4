#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorArea;
class RectTransform;
class ScrollRect;
class UIPictureColorizer;

/// Zooming the colouring view: two fingers pinch (the spot between them stays under
/// them), the mouse wheel zooms about the pointer on a desktop, and a hint flies the
/// view to an area. The scale stays within the view's limits (`minScale`, `maxScale`).
/// Panning with one finger is the scroll view's; it only moves a picture bigger than its
/// frame, so it works once the picture is zoomed in.
class PictureZoom : public Behaviour {
public:
    Ref<UIPictureColorizer> view;
    Ref<RectTransform> viewport;  ///< the picture's frame: the wheel zooms over it only
    Ref<ScrollRect> scroll;       ///< stopped while the view is zoomed or flown
    float wheelStep = 1.18f;      ///< scale factor per notch of the wheel

    /// Scales the view by `factor` (within its limits) keeping `screenUp` (pixels, y up) in place.
    void ZoomAbout(Vec2 screenUp, float factor);
    /// The view's current scale.
    float scale() const;
    /// The point of the view (its units from its centre) at the middle of the frame.
    Vec2 ViewportCentreLocal() const;
    /// Flies to `area` over `seconds` so that its larger side fills `share` of the frame
    /// (no nearer than the current zoom when it is already well in view).
    void ShowArea(const ColorArea& area, float share, float seconds);
    bool flying() const { return fly_.IsActive(); }

protected:
    void Update() override;

private:
    void SetScaleAndCentre(float s, Vec2 centreLocal);
    float Clamp(float s) const;
    Tween fly_;
    bool pinching_ = false;
};

}  // namespace tv
