#pragma once
#include <nlohmann/json.hpp>

namespace tv {

/// How the autoplay bot plays, as the game scene's tuning file gives it.
struct AutoplayValues {
    /// Act when the ball is within this fraction of the view height of an edge.
    float dropFraction = 0.4f;
    float lineHalfLength = 1.3f;
    float lineBelow = 1.4f;
    int dragFrames = 4;
    float replayDelay = 1.5f;
    /// Game seconds after which a line that has not turned the ball is drawn again.
    float retryAfter = 0.6f;
    /// Every n-th game over that offers a continue is continued (free or by video); 0: never.
    int continueEvery = 2;
    /// Real seconds a continue is given to bring the level back (its video plays first)
    /// before the bot takes its game over as it stands.
    float continueWait = 150;
    /// Real seconds a continue may stay covered (its panel still coming in) before the bot
    /// passes it over.
    float coveredWait = 5;
    /// After a passed stage, the picture is painted with the colours collected so far.
    bool colourAfterPass = true;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AutoplayValues, dropFraction, lineHalfLength, lineBelow,
                                                dragFrames, replayDelay, retryAfter, continueEvery,
                                                continueWait, coveredWait, colourAfterPass)
};

}  // namespace tv
