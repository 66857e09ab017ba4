#pragma once
#include <vector>

#include "Shapes.h"

namespace tvgen {

/// An icon of the level's panels: its file name (icon_<name>.png) and its shape as a
/// signed distance on the 96 px icon grid.
struct PanelIcon {
    const char* name;
    float (*sd)(Vec2);
};

/// Replay, next, heart, clock, palette, share, climb, lines and hand.
const std::vector<PanelIcon>& PanelIcons();

}  // namespace tvgen
