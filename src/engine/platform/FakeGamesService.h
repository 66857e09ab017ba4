#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GamesServiceState.h"
#include "engine/platform/IGamesService.h"

namespace tv {

/// In-memory games service for tests. `signInSucceeds` scripts the sign-in;
/// with `deferSignIn` the outcome waits for CompleteSignIn.
class FakeGamesService final : public IGamesService {
public:
    GamesServiceState state;
    bool signInSucceeds = true;
    bool deferSignIn = false;
    int signInCalls = 0;
    int achievementsShown = 0;
    std::vector<std::pair<std::string, std::int64_t>> reports;  // every attempt, signed in or not
    std::vector<std::string> leaderboardsShown;

    bool IsSignedIn() const override { return state.signedIn; }
    void SignIn(SignInDone done) override;
    void SignOut() override { state.signedIn = false; }
    bool ReportScore(const std::string& board, std::int64_t score) override;
    std::optional<std::int64_t> GetBest(const std::string& board) const override { return state.Best(board); }
    bool Unlock(const std::string& achievementId) override;
    bool IsUnlocked(const std::string& achievementId) const override {
        return state.achievements.count(achievementId) > 0;
    }
    void ShowAchievements() override { ++achievementsShown; }
    void ShowLeaderboard(const std::string& board) override { leaderboardsShown.push_back(board); }

    /// Finishes a deferred sign-in with `signInSucceeds`; false when none is waiting.
    bool CompleteSignIn();

private:
    SignInDone pending_;
};

}  // namespace tv
