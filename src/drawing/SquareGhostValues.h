#pragma once
#include <nlohmann/json.hpp>

namespace tv {

/// The line ghosts' scene values, as the game scene's tuning file gives them.
struct SquareGhostValues {
    float commonTimeToFade = 0.6f;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SquareGhostValues, commonTimeToFade)
};

}  // namespace tv
