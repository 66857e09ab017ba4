#include "levels/LevelSelectionFlags.h"

namespace tv {

bool LevelSelectionFlags::wasColIncrement = false;
bool LevelSelectionFlags::wasStageIncrement = false;

}  // namespace tv
