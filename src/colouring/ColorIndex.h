#pragma once
#include "engine/core/Math.h"

namespace tv {

/// One colour of a picture as a level sees it.
struct ColorIndex {
    static constexpr int kInvalidIndex = -999;
    int index = kInvalidIndex;
    Color color;
    bool done = false;       // collected
    bool fullyUsed = false;  // every area of this colour is painted
    bool dropped = false;    // its pickup was placed in the level
    bool operator==(const ColorIndex&) const = default;
};

/// Stage target kinds; values are stored in picture definitions.
enum class GameTargetType : int32_t { Distance = 0, Score = 1, Time = 2 };

}  // namespace tv
