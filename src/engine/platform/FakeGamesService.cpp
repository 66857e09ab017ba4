/*
 * Plays a scripted games service in memory. SignIn parks the callback and CompleteSignIn delivers
 * it, at once or when a test asks.
 */
#include "engine/platform/FakeGamesService.h"

namespace tv {

void FakeGamesService::SignIn(SignInDone done) {
    ++signInCalls;
    // A no-op stands in for an empty callback, so pending_ still marks a waiting sign-in.
    pending_ = done ? std::move(done) : SignInDone([](bool) {});
    if (!deferSignIn) CompleteSignIn();
}

bool FakeGamesService::CompleteSignIn() {
    if (!pending_) return false;
    SignInDone done = std::move(pending_);
    // Cleared before the callback runs, so that it may start another sign-in.
    pending_ = nullptr;
    state.signedIn = signInSucceeds;
    done(signInSucceeds);
    return true;
}

bool FakeGamesService::ReportScore(const std::string& board, std::int64_t score) {
    reports.emplace_back(board, score);
    if (!state.signedIn || board.empty()) return false;
    state.Report(board, score);
    return true;
}

bool FakeGamesService::Unlock(const std::string& achievementId) {
    if (!state.signedIn || achievementId.empty()) return false;
    state.achievements.insert(achievementId);
    return true;
}

}  // namespace tv
