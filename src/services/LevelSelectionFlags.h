#pragma once

namespace tv {

/// What the level selection shows when it opens after a level.
///
/// Still lacks: the level selection itself, which will own these flags.
struct LevelSelectionFlags {
    static bool wasColIncrement;
    static bool wasStageIncrement;
};

}  // namespace tv
