/*
 * Turns a level's percentages into running sums, so that one roll from 0 to 100 can be matched to
 * a set type by taking the first sum that reaches it.
 */
#include "playfield/catalogue/Level.h"

#include <algorithm>

namespace tv {

const std::vector<DifficultyPercentage>& Level::GetObSetsPercentagesRanges() {
    // Built once: later edits to the percentages have no effect unless countedRanges is cleared.
    // Percentages 50, 20 and 30 are sorted to 20, 30, 50 and become sums 20, 50, 100.
    if (!countedRanges.empty() || obstacleTypesPercentages.empty()) return countedRanges;
    std::stable_sort(obstacleTypesPercentages.begin(), obstacleTypesPercentages.end(),
                     [](const DifficultyPercentage& a, const DifficultyPercentage& b) {
                         return a.percentage < b.percentage;
                     });
    float sum = 0;
    for (const DifficultyPercentage& p : obstacleTypesPercentages)
        countedRanges.push_back({p.ObstacleType, sum += p.percentage});
    return countedRanges;
}

std::optional<size_t> Level::PickRange(float roll) {
    const std::vector<DifficultyPercentage>& r = GetObSetsPercentagesRanges();
    for (size_t i = 0; i < r.size(); ++i)
        if (roll <= r[i].percentage) return i;
    return std::nullopt;
}

}  // namespace tv
