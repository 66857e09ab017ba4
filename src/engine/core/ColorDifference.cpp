/*
 * Turns sRGB colours into linear light, then either into Lab coordinates for CIEDE2000 differences
 * or into a luminance for contrast ratios. Both paths start at Linear, which clamps each channel,
 * so values outside 0..1 count as the nearest end of the range. No state is kept between calls.
 */
#include "engine/core/ColorDifference.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    // Dark values take a straight segment, the rest a power curve: 0.5 becomes about 0.214, and
    // 1.0 stays 1.0.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Cube root with a straight line near zero. The two meet at t = (6/29)^3, where both give 6/29, so
// there is no jump.
double LabF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double Degrees(double radians) {
    return radians * 180.0 / kPi;
}
double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

}  // namespace

ColorDifference::Lab ColorDifference::ToLab(Color c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // The divisors are the row sums of the matrix above, so white (1, 1, 1) gives fx = fy = fz = 1
    // and hence L = 100 with a and b near 0.
    const double fx = LabF(x / 0.95047), fy = LabF(y / 1.0), fz = LabF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal's formulation ("The CIEDE2000 color-difference formula:
// implementation notes", 2005), including its hue conventions for achromatic colours.
double ColorDifference::DeltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Near 0.5 for greyish pairs and near 0 for vivid ones, so a is stretched by up to half only
    // where chroma is low.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double lMean = (x.L + y.L) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue
    // and must not be halved.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        // Averages across the 0/360 seam: 350 and 10 sum to 360 and give 0, not 180.
        if (std::fabs(hp1 - hp2) <= 180)
            hMean /= 2;
        else
            hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

std::vector<ColorDifference::ClosePair> ColorDifference::PairsCloserThan(const std::vector<Color>& colors,
                                                                         double minDeltaE) {
    std::vector<Lab> lab;
    lab.reserve(colors.size());
    for (Color c : colors) lab.push_back(ToLab(c));
    std::vector<ClosePair> out;
    // Starting k at i + 1 lists each pair once, with first < second.
    for (size_t i = 0; i < lab.size(); ++i)
        for (size_t k = i + 1; k < lab.size(); ++k)
            if (const double d = DeltaE2000(lab[i], lab[k]); d < minDeltaE) out.push_back({i, k, d});
    std::sort(out.begin(), out.end(),
              [](const ClosePair& p, const ClosePair& q) { return p.deltaE < q.deltaE; });
    return out;
}

double ColorDifference::RelativeLuminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ColorDifference::ContrastRatio(Color x, Color y) {
    const double lx = RelativeLuminance(x), ly = RelativeLuminance(y);
    // The 0.05 terms keep the divisor above zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

Color ColorDifference::ReadableInk(Color fill, Color lightInk, Color darkInk) {
    // A tie goes to lightInk.
    return ContrastRatio(fill, lightInk) >= ContrastRatio(fill, darkInk) ? lightInk : darkInk;
}

}  // namespace tv
