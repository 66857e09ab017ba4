#pragma once
#include "scenes/Boot.h"

namespace tv::test {

/// For tests that touch the game's statics without a TestHost (which does the same
/// itself): they are reset when the guard is made and again when it goes, also when
/// the test fails half way.
class GameStaticsGuard {
public:
    GameStaticsGuard() { ResetGameStatics(); }
    ~GameStaticsGuard() { ResetGameStatics(); }
    GameStaticsGuard(const GameStaticsGuard&) = delete;
    GameStaticsGuard& operator=(const GameStaticsGuard&) = delete;
};

}  // namespace tv::test
