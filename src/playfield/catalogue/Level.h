#pragma once
#include <vector>

#include "playfield/catalogue/ObstacleTypes.h"

namespace tv {

/// One difficulty level of the obstacle generation.
struct Level {
    float minDistance = 100;      // generation height the level lasts before the next may start
    float percentageOfGood = 50;  // chance (percent) that a regular set comes from the good lists
    std::vector<DifficultyPercentage> obstacleTypesPercentages;  // meant to sum to 100, each type once
    std::vector<DifficultyPercentage> countedRanges;             // running sums, built on first use

    /// Sorts the level's own percentages ascending (once) and gives each type with the
    /// sum of the percentages up to and including it.
    const std::vector<DifficultyPercentage>& GetObSetsPercentagesRanges();
    /// The type a roll in [0, 100] picks (the first running sum >= roll), if any.
    std::optional<size_t> PickRange(float roll);
};

/// A stored set of difficulty levels.
struct LevelsContainer {
    std::vector<Level> difficultyLevels;
};

}  // namespace tv
