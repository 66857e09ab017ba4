#pragma once
#include "engine/core/Math.h"

namespace tv {

/// The colours a colour's number is drawn in, so it reads on what lies under it.
struct NumberColors {
    /// A palette swatch's number: the swatch's own hue and saturation at another value.
    /// Dark colours (value below 0.5) get 0.8 when their hue is above 0.5 or below 0.2
    /// (reds, blues, purples) and 0.5 otherwise; bright ones get half their value.
    static Color Palette(Color swatch);
    /// An area's number on its painted colour: white on dark (value below 0.3), else black.
    static Color Contrast(Color painted);
};

}  // namespace tv
