/*
 * Defines the shared flags, which start out with no news pending.
 */
#include "levels/LevelSelectionFlags.h"

namespace tv {

bool LevelSelectionFlags::wasColIncrement = false;
bool LevelSelectionFlags::wasStageIncrement = false;
std::vector<int> LevelSelectionFlags::wasColoredPicsInds;

}  // namespace tv
