#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

/// The way the game scene plays a level. Values are stored and logged, keep them.
enum class ModeGame : int32_t {
    tutorial = 0,
    game = 1,
    bonusLevel = 2,
    undefined = 3,
    finishedLevel = 4,
    finishedBonusLevel = 5,
    noTargets = 6,
};

/// The member's name, as the logs write it.
std::string_view ToString(ModeGame mode);

}  // namespace tv
