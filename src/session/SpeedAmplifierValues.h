#pragma once
#include <nlohmann/json.hpp>

namespace tv {

/// The speed amplifier's scene values, as the game scene's tuning file gives them: the
/// ball's top speed and the camera's top share of it, reached after L1DistLength units.
struct SpeedAmplifierValues {
    float dotSpeedMaxL1 = 6;
    float camSpeedMaxPercL1 = 55;
    float L1DistLength = 400;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SpeedAmplifierValues, dotSpeedMaxL1, camSpeedMaxPercL1, L1DistLength)
};

}  // namespace tv
