/*
 * Exercises the desktop games service and its scripted fake. The desktop one keeps sign-in state,
 * best scores and achievements in its folder, so the tests build a second object on the same
 * folder to see what was really saved. The fake exposes public fields through which a test decides
 * when and how a sign-in ends.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopGamesService.h"
#include "engine/platform/FakeGamesService.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
namespace fs = std::filesystem;
using test::TempDir;

TEST(DesktopGamesService, KeepsTheBestScoreAndAchievementsAcrossReload) {
    TempDir tmp;
    {
        DesktopGamesService games(tmp.path());
        bool signedIn = false;
        games.SignIn([&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn);
        // Reporting a score below the best still succeeds: 80 after 120 returns true, and the best
        // stays 120.
        for (int score : {50, 120, 80}) EXPECT_TRUE(games.ReportScore("best", score));
        // A first score counts even when negative, so a board without an entry must not be treated
        // as having a best of 0.
        EXPECT_TRUE(games.ReportScore("other", -5));
        EXPECT_TRUE(games.Unlock("achFly50"));
        EXPECT_EQ(games.GetBest("best"), 120);
    }
    DesktopGamesService reloaded(tmp.path());
    EXPECT_TRUE(reloaded.IsSignedIn());
    EXPECT_EQ(reloaded.GetBest("best"), 120);
    EXPECT_EQ(reloaded.GetBest("other"), -5);
    EXPECT_EQ(reloaded.GetBest("never"), std::nullopt);
    EXPECT_TRUE(reloaded.IsUnlocked("achFly50"));
    EXPECT_FALSE(reloaded.IsUnlocked("achFly100"));
    EXPECT_TRUE(reloaded.ReportScore("best", 90));
    EXPECT_EQ(DesktopGamesService(tmp.path()).GetBest("best"), 120);
    EXPECT_FALSE(fs::exists(tmp / "games_service.json.tmp"));
}

TEST(DesktopGamesService, SignedOutReportsAndUnlocksFail) {
    TempDir tmp;
    DesktopGamesService games(tmp.path());
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_FALSE(games.ReportScore("best", 10));
    EXPECT_FALSE(games.Unlock("achFly50"));
    EXPECT_EQ(games.GetBest("best"), std::nullopt);
    // An empty callback must be accepted. Signing in here also means that the two failures below
    // come from the empty names and not from being signed out.
    games.SignIn({});
    EXPECT_FALSE(games.ReportScore("", 10));
    EXPECT_FALSE(games.Unlock(""));
    games.SignOut();
    EXPECT_FALSE(DesktopGamesService(tmp.path()).IsSignedIn());
}

TEST(DesktopGamesService, DamagedFileIsSetAsideAndTheServiceStartsEmpty) {
    // The three texts fail at different depths: broken JSON, a string where a score belongs, and
    // an array in place of the object. The second one says signedIn is true, yet the service must
    // start signed out, so no part of a half-good file is used.
    for (const char* damaged : {"{not json", R"({"signedIn":true,"leaderboards":{"best":"many"},"achievements":[]})",
                                "[]"}) {
        SCOPED_TRACE(damaged);
        TempDir tmp;
        test::WriteText(tmp / "games_service.json", damaged);
        DesktopGamesService games(tmp.path());
        EXPECT_FALSE(games.IsSignedIn());
        EXPECT_EQ(test::ReadText(tmp / "games_service.json.corrupt"), damaged);
        games.SignIn({});
        games.ReportScore("best", 7);
        EXPECT_EQ(DesktopGamesService(tmp.path()).GetBest("best"), 7);
    }
}

TEST(FakeGamesService, ScriptedSignIn) {
    FakeGamesService fake;
    fake.deferSignIn = true;
    fake.signInSucceeds = false;
    std::vector<bool> outcomes;
    fake.SignIn([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(fake.CompleteSignIn());
    EXPECT_FALSE(fake.ReportScore("best", 5));  // still signed out, but the attempt is seen
    fake.signInSucceeds = true;
    fake.deferSignIn = false;
    fake.SignIn([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(fake.ReportScore("best", 9));
    EXPECT_TRUE(fake.ReportScore("best", 3));
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(fake.GetBest("best"), 9);
    // The refused report of 5 is counted along with 9 and 3.
    EXPECT_EQ(fake.reports.size(), 3u);
}

}  // namespace
}  // namespace tv
