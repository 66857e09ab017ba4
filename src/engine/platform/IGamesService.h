#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tv {

/// The platform's games service: sign-in, best-score leaderboards, achievements.
class IGamesService {
public:
    using SignInDone = std::function<void(bool success)>;

    virtual ~IGamesService() = default;

    virtual bool IsSignedIn() const = 0;
    /// Attempts a sign-in; `done` gets the outcome and may run before SignIn returns.
    virtual void SignIn(SignInDone done) = 0;
    virtual void SignOut() = 0;

    /// Reports a score to a best-score board, which keeps the highest one.
    /// False when signed out or when the board name is empty.
    virtual bool ReportScore(const std::string& board, std::int64_t score) = 0;
    /// Best score reported to the board; nothing before the first report.
    virtual std::optional<std::int64_t> GetBest(const std::string& board) const = 0;

    /// False when signed out or the id is empty; unlocking twice is harmless.
    virtual bool Unlock(const std::string& achievementId) = 0;
    virtual bool IsUnlocked(const std::string& achievementId) const = 0;

    /// Open the service's own screens.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& board) = 0;
};

}  // namespace tv
