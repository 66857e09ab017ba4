#pragma once
#include <string>

namespace tvgen {

/// Paints the picture gifts' art into <outDir>/sprites/gifts/: the gift box in colour,
/// the same box in white (tinted dim by the game while the gift is locked), and the
/// spark the opening bursts into. Returns false and prints why on failure.
bool WriteGiftArt(const std::string& outDir);

}  // namespace tvgen
