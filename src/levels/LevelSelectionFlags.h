#pragma once

namespace tv {

/// What the level selection shows when it opens after a level.
struct LevelSelectionFlags {
    static bool wasColIncrement;
    static bool wasStageIncrement;
};

}  // namespace tv
