#pragma once
#include "engine/core/Component.h"

namespace tv {

/// Marks a panel for the canvas's panel fitter (CanvasConvert): with `fixWidthAnyway` the
/// one-by-one horizontal fit scales it even when it already fits the screen's width.
class PanelFixW : public Component {
public:
    bool fixWidthAnyway = false;
};

}  // namespace tv
