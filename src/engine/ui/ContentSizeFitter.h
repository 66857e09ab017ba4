#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Sizes its own element to what its layout group or graphic asks for (a scroll
/// list's content grows with its entries, a label with its text).
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() { SetWantsFrameCallbacks(false); }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now (the layout pass calls it before placing children).
    void Fit();
};

}  // namespace tv
