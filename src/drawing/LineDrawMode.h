#pragma once
#include <cstdint>

namespace tv {

/// Square: the line is the outline of a thin rectangle. OneOne: one sprite along its axis.
enum class LineDrawMode : int32_t { Square = 0, OneOne = 1 };

}  // namespace tv
