#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

/// Where each point of a point group goes.
enum class InOutMethod : int32_t { None = 0, GatherSpot = 1, SwapPoses = 2, Original = 3, OtherShape = 4 };

/// How a point's progress is measured: elapsed time over a fixed duration, or
/// distance covered at a speed over the whole distance.
enum class LerpBase : int32_t { Time = 0, Speed = 1 };

constexpr std::string_view InOutMethodName(InOutMethod m) {
    switch (m) {
        case InOutMethod::None:
            return "None";
        case InOutMethod::GatherSpot:
            return "GatherSpot";
        case InOutMethod::SwapPoses:
            return "SwapPoses";
        case InOutMethod::Original:
            return "Original";
        case InOutMethod::OtherShape:
            return "OtherShape";
    }
    return "None";
}

}  // namespace tv
