#pragma once
#include "colouring/ColorIndex.h"

namespace tv {

/// The palette's data for one colour that still has unpainted areas.
struct ForPaletteColor {
    int notColoredCount = 0;   // unpainted areas of this colour
    ColorIndex myCI;           // a copy of the colour
    bool uncollected = false;  // not yet collected: the palette shows it disabled
};

}  // namespace tv
