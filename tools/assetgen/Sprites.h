#pragma once
#include <string>

namespace tvgen {

/// Paints every sprite into <outDir>/sprites/ with its metadata files
/// (sprites.json, dash.json). Returns false and prints why on the first failure.
bool WriteSprites(const std::string& outDir);

/// Composes the generated sprites (read back from <outDir>/sprites/) on a dark field,
/// with a few tinted copies, so the art can be judged by eye.
bool WritePreview(const std::string& outDir, const std::string& previewPath);

}  // namespace tvgen
