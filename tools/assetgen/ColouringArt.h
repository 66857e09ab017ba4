#pragma once
#include <string>

namespace tvgen {

/// Paints the colouring scene's art into <outDir>/sprites/colouring/: the palette's
/// swatch with its ring, glow, shadow and pip, a rounded card, a soft shadow, the
/// buttons' icons (back, hint, share, save, check, lock) and a sparkle.
bool WriteColouringArt(const std::string& outDir);

}  // namespace tvgen
