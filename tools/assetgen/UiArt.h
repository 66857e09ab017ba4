#pragma once
#include <string>

namespace tvgen {

/// Paints the menus' art into <outDir>/sprites/ui/: white shapes that the UI tints (a
/// rounded card, its soft shadow, circles, rings, a glow) and the icons of the buttons,
/// with ui.json giving each shape's nine-slice border. Returns false on the first failure.
bool WriteUiArt(const std::string& outDir);

}  // namespace tvgen
