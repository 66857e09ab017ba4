#pragma once
#include <vector>

namespace tv {

/// News the game and colouring scenes leave for the next visit of the level path.
struct LevelSelectionFlags {
    /// The last stage of the highest picture was just passed and the highest picture rose.
    static bool wasColIncrement;
    /// The highest stage just rose.
    static bool wasStageIncrement;
    /// Pictures just painted totally, in the order it happened.
    static std::vector<int> wasColoredPicsInds;
};

}  // namespace tv
