#pragma once
#include <string>

namespace tvgen {

/// Paints the tutorials' art into <outDir>/sprites/tutorial/: the pointing hand that
/// shows where to draw and what to press (fingertip at the top centre of the finger).
bool WriteTutorialArt(const std::string& outDir);

}  // namespace tvgen
