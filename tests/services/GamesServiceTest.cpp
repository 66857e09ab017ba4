/*
 * Drives GooglePlayMy and AchievementManager against the fake games service and counts what
 * reaches the service and the analytics sink. While signed out, ShowLeaderboard only starts a
 * sign-in and leaves its request in the static showLeaderboard flag. CompleteSignIn then delivers
 * the outcome: the best score is reported either way, but the board is shown and its event pair
 * sent only on success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeGamesService.h"
#include "engine/platform/PlatformServices.h"
#include "host/TestHost.h"
#include "hud/ScoreManager.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayMy.h"

namespace tv::test {
namespace {

class GamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto conf = host.dataDir() / "games.conf";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFile reads it.
        std::ofstream(conf) << "leaderboardId = CgkI0123456789abcdef\n";
        host.runtime().config().LoadFile(conf);
        host.settings().SetInt(ScoreManager::PPBestScore, 321);
        // The start signed in already (the boot's helper); begin signed out.
        games().SignOut();
        // The counters and state are wiped after the sign-out, so nothing the start did is counted
        // in a test.
        games().signInCalls = 0;
        games().reports.clear();
        games().state = {};
        // Sign-ins now wait for CompleteSignIn, which lets a test look at the time in between.
        games().deferSignIn = true;
    }

    GooglePlayMy* Make(bool signInAtStart) {
        Scene& s = host.scene();
        s.BeginBuild();
        auto* g = s.CreateGameObject("GooglePlay")->AddComponent<GooglePlayMy>();
        // Set before the step that starts the component, since the start decides by it whether to
        // sign in.
        g->signInAtStart = signInAtStart;
        s.EndBuild();
        host.Step();
        return g;
    }

    FakeGamesService& games() { return *host.runtime().fakes()->games; }
    // Counts both halves of the pair by name, so each showing of the board adds 2.
    int LeaderboardEvents() { return host.runtime().fakes()->analytics->Count("Leaderboard"); }

    TestHost host;
};

TEST_F(GamesServiceTest, ASignedOutLeaderboardIsShownOnceAfterTheSignIn) {
    GooglePlayMy* g = Make(false);
    g->ShowLeaderboard();
    g->ShowLeaderboard();  // pressed again while the sign-in runs
    // The second press finds a sign-in under way and starts no other.
    EXPECT_EQ(games().signInCalls, 1);
    EXPECT_TRUE(GooglePlayMy::showLeaderboard);
    EXPECT_EQ(LeaderboardEvents(), 0);
    ASSERT_TRUE(games().CompleteSignIn());
    EXPECT_EQ(LeaderboardEvents(), 2);  // one pair: attribution and design
    EXPECT_EQ(games().leaderboardsShown, std::vector<std::string>{"CgkI0123456789abcdef"});
    EXPECT_FALSE(GooglePlayMy::showLeaderboard);
    ASSERT_EQ(games().reports.size(), 1u);
    EXPECT_EQ(games().reports[0], std::make_pair(std::string("CgkI0123456789abcdef"), std::int64_t{321}));
    EXPECT_EQ(games().GetBest("CgkI0123456789abcdef"), 321);
    // Signed in now: the button shows the board at once.
    g->ShowLeaderboard();
    // 2 from the first showing and 2 from this one; no new sign-in was needed.
    EXPECT_EQ(LeaderboardEvents(), 4);
    EXPECT_EQ(games().leaderboardsShown.size(), 2u);
}

TEST_F(GamesServiceTest, AFailedSignInStillReportsTheScoreAndForgetsTheRequest) {
    games().signInSucceeds = false;
    GooglePlayMy* g = Make(false);
    g->ShowLeaderboard();
    ASSERT_TRUE(games().CompleteSignIn());
    ASSERT_EQ(games().reports.size(), 1u);
    EXPECT_EQ(games().reports[0].second, 321);
    // The request is dropped on failure too; if it stayed, the next successful sign-in would open
    // a board nobody had just asked for.
    EXPECT_FALSE(GooglePlayMy::showLeaderboard);
    EXPECT_EQ(LeaderboardEvents(), 0);
    EXPECT_TRUE(games().leaderboardsShown.empty());
    // A later sign-in of its own does not bring the forgotten board back.
    games().signInSucceeds = true;
    g->AuthCallback(true);
    EXPECT_EQ(LeaderboardEvents(), 0);
}

TEST_F(GamesServiceTest, TheStartSignsInOnceAndReports) {
    // Must come before Make: the sign-in then finishes during the start, without CompleteSignIn.
    games().deferSignIn = false;
    Make(true);
    EXPECT_EQ(games().signInCalls, 1);
    EXPECT_TRUE(games().IsSignedIn());
    EXPECT_EQ(games().GetBest("CgkI0123456789abcdef"), 321);
}

TEST_F(GamesServiceTest, AchievementsAreDefinedOnceAndNoneIsAwarded) {
    AchievementManager* a = AchievementManager::Instance.get();
    ASSERT_TRUE(a) << "made at the start";
    EXPECT_EQ(a->Achievements.size(), 7u);
    EXPECT_EQ(a->Achievements.count("achFly200NoCollide"), 1u);
    EXPECT_EQ(a->Achievements.at("achLoginToFb"), "") << "the service's ids are settings of the build";
    Scene& s = host.scene();
    s.BeginBuild();
    // A second manager has to give way: Instance stays the first one, and the search below finds
    // no manager in this scene, the newcomer included.
    s.CreateGameObject("Second")->AddComponent<AchievementManager>();
    s.EndBuild();
    host.Step();
    EXPECT_EQ(AchievementManager::Instance.get(), a);
    EXPECT_TRUE(host.scene().FindObjectsOfType<AchievementManager>().empty());
    // Signed in by hand, so that an empty achievement list cannot be put down to being signed out.
    games().state.signedIn = true;
    a->PassedDistance(500);
    a->ResetAchievements();
    EXPECT_TRUE(games().state.achievements.empty());
}

}  // namespace
}  // namespace tv::test
