#pragma once
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"

namespace tv {

struct ColorizerStage {
    bool stagePassed = false;
    GameTargetType gameTargetType = GameTargetType::Distance;
    float gameTarget = 0;
    std::vector<int> colorIndexes;  // entries of the picture's colour list
};

/// A picture with its stages and colours, as the game scene uses it.
///
/// Still lacks (the picture model proper): areas, images, view templates and the
/// XML state file. LoadStateFromXml / SaveStateToXml keep the state of every
/// picture copy in a per-process table keyed by picture name, so a level that
/// ends and a scene that reloads see the same stage and colour flags within one
/// run; nothing is written to disk yet.
class Colorizer {
public:
    std::string name;
    int myIndex = 0;
    std::vector<ColorizerStage> stages;
    std::vector<ColorIndex> colorIndexes;
    bool allTargetsCompleted = false;

    /// The stage's colours (copies); out-of-range stages give none.
    std::vector<ColorIndex> GetStageColorIndexes(int stage) const;
    /// Marks every target completed once every stage is passed.
    void TrySetAllTargetsCompleted(int stage);
    /// Every colour of the picture is collected.
    bool AreAllColorsPassed() const;
    ColorizerStage* Stage(int stage);
    const ColorizerStage* Stage(int stage) const;
    void LoadStateFromXml();
    void SaveStateToXml() const;
    /// Forgets every saved state (tests).
    static void ClearSavedStates();
};

}  // namespace tv
