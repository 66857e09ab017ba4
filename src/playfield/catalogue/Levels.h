#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/io/DataLoader.h"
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
    /// "obstacleTypesPercentages": [{"type", "percentage"}]}]}); nothing (logged) when the
    /// file is missing or unreadable. Values out of range keep their defaults, unknown or
    /// repeated set types and levels without any are left out; each is logged.
    static std::optional<LevelsContainer> LoadFromFile(const std::filesystem::path& file);
    static LevelsContainer Parse(const nlohmann::json& j, DataLoader::Report& report);
    /// What the generator plays when no level could be read: one level of easy sets.
    static LevelsContainer Fallback();
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "levels" / "levels.json";
    }

protected:
    void Start() override;
};

}  // namespace tv
