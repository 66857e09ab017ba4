/*
 * Result codes for showing an ad, with pinned 32-bit values.
 */
#pragma once
#include <cstdint>

namespace tv {

enum class AdShowResult : int32_t { Finished = 0, Skipped = 1, Failed = 2, NotFound = 3 };

}  // namespace tv
