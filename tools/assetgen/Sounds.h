#pragma once
#include <string>

namespace tvgen {

/// Synthesises the sound effects into <outDir>/sounds/, the music loops into
/// <outDir>/music/ and lists them all in <outDir>/sounds/manifest.json.
bool WriteSounds(const std::string& outDir);

}  // namespace tvgen
