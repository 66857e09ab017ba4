#pragma once
#include <string>

namespace tvgen {

/// Paints the about page's promoted applications - a 600 × 900 banner and a 192 × 192
/// icon each - into <outDir>/promo/, and the rate panel's promotional picture into
/// <outDir>/share/ImageToShare.jpg. Returns false on the first failure.
bool WritePromoArt(const std::string& outDir);

}  // namespace tvgen
