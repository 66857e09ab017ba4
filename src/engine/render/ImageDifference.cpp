/*
 * Measures how far apart two equally sized RGBA images are, as mean squared colour error turned
 * into decibels.
 */
#include "engine/render/ImageDifference.h"

#include <cmath>
#include <limits>

namespace tv {

double Psnr(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.empty() || a.rgba.size() != b.rgba.size())
        return 0;
    double se = 0;
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;  // alpha is not seen
        const double d = double(a.rgba[i]) - double(b.rgba[i]);
        se += d * d;
        ++n;
    }
    if (se == 0) return std::numeric_limits<double>::infinity();
    // A difference of 1 in each colour byte gives a mean of 1, so 10 * log10(65025), about 48.1
    // dB.
    return 10 * std::log10(255.0 * 255.0 / (se / double(n)));
}

}  // namespace tv
