/*
 * Connects the game to the platform's games service: sign-in, score reports, achievements and the
 * leaderboard. Start and ShowLeaderboard can both lead to SignIn, whose answer arrives in
 * AuthCallback; the static showLeaderboard carries a pending request across that wait.
 */
#include "services/GooglePlayMy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/BuildConfig.h"
#include "engine/platform/PlatformServices.h"
#include "hud/ScoreManager.h"
#include "services/AnalyticsEvents.h"

namespace tv {

bool GooglePlayMy::showLeaderboard = false;

void GooglePlayMy::Awake() {
    if (const BuildConfig* config = engine().Get<BuildConfig>())
        lbId_ = config->Get("leaderboardId").value_or("");
    if (lbId_.empty()) Log::Info("games service: no leaderboardId set; scores stay unreported");
}

void GooglePlayMy::Start() {
    IGamesService* games = Service();
    if (signInAtStart && games && !games->IsSignedIn()) SignIn();
}

IGamesService* GooglePlayMy::Service() const {
    PlatformServices* ps = engine().Get<PlatformServices>();
    return ps ? ps->games.get() : nullptr;
}

void GooglePlayMy::SignIn() {
    IGamesService* games = Service();
    // While an attempt is running a second one is not started; a leaderboard request made
    // meanwhile is served by the first one's answer.
    if (!games || signingIn_) return;
    signingIn_ = true;
    // The answer may come after this object is gone, so the callback holds a Ref and drops the
    // result if it is null.
    Ref<GooglePlayMy> self(this);
    games->SignIn([self](bool success) {
        if (GooglePlayMy* me = self.get()) {
            me->signingIn_ = false;
            me->AuthCallback(success);
        }
    });
}

void GooglePlayMy::ReportBestScore(int bestScore) {
    IGamesService* games = Service();
    const bool ok = games && games->ReportScore(lbId_, bestScore);
    Log::Info(ok ? "google play score sending: SUCCESSFULL" : "google play score sending: FAIL");
}

void GooglePlayMy::ShowAchs() {
    if (IGamesService* games = Service()) games->ShowAchievements();
}

void GooglePlayMy::ShowLeaderboard() {
    IGamesService* games = Service();
    if (games && games->IsSignedIn()) {
        AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::Leaderboard);
        games->ShowLeaderboard(lbId_);
        return;
    }
    showLeaderboard = true;
    SignIn();
}

void GooglePlayMy::AuthCallback(bool success) {
    ReportBestScore(ScoreManager::GetBestScore(engine()));
    const bool wanted = showLeaderboard;
    // Cleared before the call below, because ShowLeaderboard sets it again if the service still
    // reports signed out.
    showLeaderboard = false;
    if (wanted && success) ShowLeaderboard();
}

}  // namespace tv
