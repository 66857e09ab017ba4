#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace tv {

/// One colour of a picture: a small value, always copied.
struct ColorIndex {
    static constexpr int kInvalidIndex = -999;

    int index = kInvalidIndex;  // position in the picture's colour list; shown to the player as index + 1
    Color color = Color::White();
    bool done = false;       // collected in a level; only collected colours can be painted
    bool fullyUsed = false;  // every area of this colour is painted
    bool dropped = false;    // its arrival was shown on a result panel

    ColorIndex() = default;
    ColorIndex(int index_, Color color_, bool done_, bool dropped_)
        : index(index_), color(color_), done(done_), fullyUsed(false), dropped(dropped_) {}

    static int InvalidIndex() { return kInvalidIndex; }
    static ColorIndex InvalidCI() { return ColorIndex(kInvalidIndex, Color::White(), false, false); }

    bool operator==(const ColorIndex&) const = default;
};

/// What a stage's target measures; the values are stored in picture definitions.
enum class GameTargetType : int32_t { Distance = 0, Score = 1, Time = 2 };

}  // namespace tv
