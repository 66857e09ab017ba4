/*
 * Keeps sign-in state, scores and achievements in memory and mirrors them to a JSON file. The
 * constructor loads the file once; after that, queries are answered from memory and a change is
 * followed by Save. Scores and unlocks are accepted only while signed in.
 */
#include "engine/platform/DesktopGamesService.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFiles.h"

namespace tv {
namespace fs = std::filesystem;

DesktopGamesService::DesktopGamesService(const fs::path& dataDir) : file_(dataDir / kFileName) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string text;
    if (!platform_files::ReadAll(file_, text)) return;  // first run
    if (auto loaded = GamesServiceState::FromJson(text)) {
        state_ = std::move(*loaded);
        return;
    }
    const fs::path aside = file_.string() + ".corrupt";
    // Moved away so that the next Save does not overwrite the damaged data; a failed rename is
    // ignored and the service still starts empty.
    fs::rename(file_, aside, ec);
    Log::Warning("games service file is damaged; kept as " + aside.string() + ", starting empty");
}

void DesktopGamesService::SignIn(SignInDone done) {
    // Signing in again skips the disk write, but the callback still runs, before SignIn returns.
    if (!state_.signedIn) {
        state_.signedIn = true;
        Save();
        Log::Info("games service: signed in (local)");
    }
    if (done) done(true);
}

void DesktopGamesService::SignOut() {
    if (!state_.signedIn) return;
    state_.signedIn = false;
    Save();
}

bool DesktopGamesService::ReportScore(const std::string& board, std::int64_t score) {
    if (!state_.signedIn || board.empty()) return false;
    // The file is rewritten only when Report returns true; the caller gets true for an accepted
    // score either way.
    if (state_.Report(board, score)) Save();
    return true;
}

bool DesktopGamesService::Unlock(const std::string& achievementId) {
    if (!state_.signedIn || achievementId.empty()) return false;
    // insert reports false in second for an id already present, so a repeated unlock succeeds
    // without another write or log line.
    if (state_.achievements.insert(achievementId).second) {
        Save();
        Log::Info("achievement unlocked: " + achievementId);
    }
    return true;
}

void DesktopGamesService::ShowAchievements() {
    std::string list;
    for (const std::string& id : state_.achievements) list += (list.empty() ? "" : ", ") + id;
    Log::Info("achievements: " + (list.empty() ? std::string("none") : list));
}

void DesktopGamesService::ShowLeaderboard(const std::string& board) {
    const auto best = state_.Best(board);
    Log::Info("leaderboard " + board + ": " + (best ? std::to_string(*best) : std::string("no score")));
}

void DesktopGamesService::Save() const {
    // The in-memory state stays right even when the disk refuses; WriteAtomically logs.
    platform_files::WriteAtomically(file_, state_.ToJson());
}

}  // namespace tv
