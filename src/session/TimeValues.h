#pragma once
#include <nlohmann/json.hpp>

namespace tv {

/// The time manager's scene values, as the game scene's tuning file gives them.
struct TimeValues {
    float slowedTimeScale = 0.5f;
    float slowdownTimeAmount = 5;
    float debugSlowTimeScale = 0.2f;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TimeValues, slowedTimeScale, slowdownTimeAmount, debugSlowTimeScale)
};

}  // namespace tv
