#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

/// How different two colours look to a person, and how well text reads on a colour.
/// Colours are sRGB with channels 0..1; alpha is ignored.
class ColorDifference {
public:
    struct Lab {
        double L = 0, a = 0, b = 0;
    };
    /// Two colours of one list that lie too close together.
    struct ClosePair {
        size_t first = 0, second = 0;
        double deltaE = 0;
    };

    /// CIE L*a*b* under the D65 white point.
    static Lab ToLab(Color c);
    /// CIEDE2000 colour difference (kL = kC = kH = 1): about 1 is the least a trained eye
    /// sees side by side; 10 and more reads as clearly another colour at a glance.
    static double DeltaE2000(const Lab& x, const Lab& y);
    static double DeltaE2000(Color x, Color y) { return DeltaE2000(ToLab(x), ToLab(y)); }
    /// Every pair of `colors` closer than `minDeltaE`, closest first.
    static std::vector<ClosePair> PairsCloserThan(const std::vector<Color>& colors, double minDeltaE);

    /// WCAG relative luminance, 0 (black) to 1 (white).
    static double RelativeLuminance(Color c);
    /// WCAG contrast ratio, 1 to 21.
    static double ContrastRatio(Color x, Color y);
    /// Whichever of the two inks reads better on `fill`.
    static Color ReadableInk(Color fill, Color lightInk, Color darkInk);
};

}  // namespace tv
