#pragma once
#include <nlohmann/json.hpp>

namespace tv {

/// The protection lines' scene values, as the game scene's tuning file gives them.
struct ProtectionValues {
    float lineThickness = 0.16f;
    float fadeTime = 3;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProtectionValues, lineThickness, fadeTime)
};

}  // namespace tv
