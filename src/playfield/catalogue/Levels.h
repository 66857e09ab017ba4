#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "playfield/catalogue/Level.h"

namespace tv {

/// The difficulty levels of the obstacle generation, easiest first.
class Levels : public Behaviour {
public:
    std::vector<Level> difficultyLevels;

    bool IncrementAllowed(int index) const { return index + 1 < static_cast<int>(difficultyLevels.size()); }
    /// Logs (and returns) which levels list a set type twice.
    std::string CheckDuplicates() const;
    /// Logs (and returns) the levels whose percentages do not sum to exactly 100.
    std::string CheckSums() const;

    /// Reads levels from a JSON file ({"difficultyLevels": [{"minDistance", "percentageOfGood",
    /// "obstacleTypesPercentages": [{"type", "percentage"}]}]}); nothing when it cannot be read.
    static std::optional<LevelsContainer> LoadFromFile(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "levels" / "levels.json";
    }

protected:
    void Start() override;
};

}  // namespace tv
