#pragma once
#include <string>

namespace tvgen {

/// Paints the wheel of fortune's art into <outDir>/sprites/rewards/: the white icons of
/// the power resources (extra line, slowdown, upgrade, continue, spin) that the UI tints,
/// the pointer and the hub. Returns false on the first failure.
bool WriteRewardArt(const std::string& outDir);

}  // namespace tvgen
