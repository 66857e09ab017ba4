#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

/// Kinds of obstacle set; Nothing makes the next generation wait 10 units longer.
enum class EObstacleType : int32_t {
    Nothing = 0,
    Dif1Regular = 1,
    Dif2Regular = 2,
    Dif3Regular = 3,
    Dif4Regular = 4,
    Constellation = 5,
    CollectStars = 6,
};

/// Whether a set mostly helps or mostly hinders the player.
enum class EObSetUseToPlayer : int32_t { MoreGood = 0, MoreBad = 1 };

/// The chance (percent) of one set type within a difficulty level.
struct DifficultyPercentage {
    EObstacleType ObstacleType = EObstacleType::Nothing;
    float percentage = 0;
    bool operator==(const DifficultyPercentage&) const = default;
};

constexpr std::string_view ObstacleTypeName(EObstacleType t) {
    switch (t) {
        case EObstacleType::Nothing:
            return "Nothing";
        case EObstacleType::Dif1Regular:
            return "Dif1Regular";
        case EObstacleType::Dif2Regular:
            return "Dif2Regular";
        case EObstacleType::Dif3Regular:
            return "Dif3Regular";
        case EObstacleType::Dif4Regular:
            return "Dif4Regular";
        case EObstacleType::Constellation:
            return "Constellation";
        case EObstacleType::CollectStars:
            return "CollectStars";
    }
    return "Nothing";
}

constexpr std::optional<EObstacleType> ParseObstacleType(std::string_view s) {
    for (int i = 0; i <= 6; ++i)
        if (ObstacleTypeName(static_cast<EObstacleType>(i)) == s) return static_cast<EObstacleType>(i);
    return std::nullopt;
}

/// 1..4 for the regular types, 0 for the others.
constexpr int RegularDifficulty(EObstacleType t) {
    const int v = static_cast<int>(t);
    return v >= 1 && v <= 4 ? v : 0;
}

}  // namespace tv
