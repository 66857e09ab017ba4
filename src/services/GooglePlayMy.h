#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

class IGamesService;

/// The working part of the games service: reporting the best score to the best-score
/// leaderboard, the achievements screen and the leaderboard button. A leaderboard asked
/// for while signed out waits for the sign-in it starts, and is shown once that succeeds.
/// The leaderboard's id is the build setting "leaderboardId".
class GooglePlayMy : public Behaviour {
public:
    /// A leaderboard request waits for a sign-in.
    static bool showLeaderboard;

    /// Scene value: try to sign in once when the object starts.
    bool signInAtStart = true;

    const std::string& LbId() const { return lbId_; }

    /// Reports the score to the leaderboard; the outcome is only logged.
    void ReportBestScore(int bestScore);
    void ShowAchs();
    /// The leaderboard button.
    void ShowLeaderboard();
    /// After a sign-in attempt: the best score is reported whatever the outcome, a waiting
    /// leaderboard request is forgotten, and shown when the sign-in succeeded.
    void AuthCallback(bool success);

protected:
    void Awake() override;
    void Start() override;

private:
    IGamesService* Service() const;
    void SignIn();
    std::string lbId_;
    bool signingIn_ = false;
};

}  // namespace tv
