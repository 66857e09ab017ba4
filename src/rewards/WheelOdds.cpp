/*
 * Turns sector weights into chances, a random draw and percentage text. Chances and Draw read the
 * weights through the same helper, so the odds shown and the odds played cannot drift apart.
 */
#include "rewards/WheelOdds.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"

namespace tv {

int WheelOdds::WeightOf(const std::vector<int>& weights, int sector) {
    // A negative sector becomes a huge index here and so counts as missing, with weight 1.
    const auto i = static_cast<size_t>(sector);
    return i < weights.size() && weights[i] > 0 ? weights[i] : 1;
}

std::vector<double> WheelOdds::Chances(const std::vector<int>& weights, int sectors) {
    std::vector<double> out;
    if (sectors <= 0) return out;
    long long total = 0;
    for (int i = 0; i < sectors; ++i) total += WeightOf(weights, i);
    for (int i = 0; i < sectors; ++i)
        out.push_back(static_cast<double>(WeightOf(weights, i)) / static_cast<double>(total));
    return out;
}

int WheelOdds::Draw(Random& random, const std::vector<int>& weights, int sectors) {
    if (sectors <= 0) return 0;
    int total = 0;
    for (int i = 0; i < sectors; ++i) total += WeightOf(weights, i);
    int r = random.Range(0, total);
    for (int i = 0; i < sectors; ++i) {
        // Walks the sectors until r is used up. Weights 1, 3, 1 total 5: r = 2 becomes 1, then -2,
        // so sector 1 is drawn, as it also is for 1 and 3.
        r -= WeightOf(weights, i);
        if (r < 0) return i;
    }
    return sectors - 1;
}

std::string WheelOdds::Percent(double chance) {
    const double p = chance * 100.0;
    char buf[32];
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // The tolerance absorbs rounding: 0.29 * 100 comes out just below 29 and still prints as
        // "29%". 12.5 fails without decimals and passes with one; a third ends up as "33.33%".
        if (std::fabs(std::round(p * scale) - p * scale) < 1e-6) {
            std::snprintf(buf, sizeof buf, "%.*f%%", decimals, p);
            return buf;
        }
    }
    std::snprintf(buf, sizeof buf, "%.2f%%", p);
    return buf;
}

}  // namespace tv
