#pragma once
#include <filesystem>

#include "engine/platform/GamesServiceState.h"
#include "engine/platform/IGamesService.h"

namespace tv {

/// Local games service: sign-in always succeeds and is remembered; scores and
/// achievements live in <dataDir>/games_service.json, rewritten on each change.
/// A damaged file is set aside as games_service.json.corrupt and the service
/// starts empty.
class DesktopGamesService final : public IGamesService {
public:
    static constexpr const char* kFileName = "games_service.json";

    explicit DesktopGamesService(const std::filesystem::path& dataDir);

    bool IsSignedIn() const override { return state_.signedIn; }
    void SignIn(SignInDone done) override;
    void SignOut() override;
    bool ReportScore(const std::string& board, std::int64_t score) override;
    std::optional<std::int64_t> GetBest(const std::string& board) const override { return state_.Best(board); }
    bool Unlock(const std::string& achievementId) override;
    bool IsUnlocked(const std::string& achievementId) const override {
        return state_.achievements.count(achievementId) > 0;
    }
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& board) override;

private:
    void Save() const;

    std::filesystem::path file_;
    GamesServiceState state_;
};

}  // namespace tv
