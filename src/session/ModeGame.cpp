/*
 * Gives each game mode its name as text.
 */
#include "session/ModeGame.h"

namespace tv {

std::string_view ToString(ModeGame mode) {
    switch (mode) {
        case ModeGame::tutorial: return "tutorial";
        case ModeGame::game: return "game";
        case ModeGame::bonusLevel: return "bonusLevel";
        case ModeGame::undefined: return "undefined";
        case ModeGame::finishedLevel: return "finishedLevel";
        case ModeGame::finishedBonusLevel: return "finishedBonusLevel";
        case ModeGame::noTargets: return "noTargets";
    }
    // Reached by a number outside the enum, such as 7 cast to ModeGame, which then reads as
    // undefined.
    return "undefined";
}

}  // namespace tv
