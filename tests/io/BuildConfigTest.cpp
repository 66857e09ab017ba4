#include "engine/io/BuildConfig.h"

#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace tv {
namespace {

using test::LogCapture;
using test::ScopedEnv;
using test::TempDir;

class BuildConfigTest : public ::testing::Test {
protected:
    void TearDown() override { Log::ClearSecrets(); }
    TempDir dir;
};

TEST_F(BuildConfigTest, FileValuesWithEnvironmentOverriding) {
    ASSERT_TRUE(Files::Write(dir / "tovanel.conf",
                             "# picture server\n"
                             "pictureServerUrl = https://pics.example.test/api?a=1&b=2\n"
                             "  shareLink=\"  https://share.example.test/x  \"\n"
                             "; old comment style\n"
                             "\n"
                             "analytics.gameId = game-1\r\n"
                             "promoServer = https://promo.file.test\n"
                             "unsetLater = something\n"
                             "unsetLater =\n"));
    ScopedEnv promo("TOVANEL_PROMOSERVER", "https://promo.env.test");
    ScopedEnv onlyEnv("TOVANEL_ACCOUNT_NAME", "player-env");
    ScopedEnv emptyEnv("TOVANEL_ANALYTICS_GAMEID", "");
    ScopedEnv config("TOVANEL_CONFIG", std::nullopt);

    Paths paths;
    paths.SetDataDir(dir.path());
    BuildConfig c = BuildConfig::Load(paths);

    EXPECT_EQ(c.Get("pictureServerUrl"), "https://pics.example.test/api?a=1&b=2");
    EXPECT_EQ(c.Get("PICTURESERVERURL"), "https://pics.example.test/api?a=1&b=2");
    EXPECT_EQ(c.Get("shareLink"), "  https://share.example.test/x  ");
    EXPECT_EQ(c.Get("analytics.gameId"), "game-1");  // an empty variable does not override
    EXPECT_EQ(c.Get("promoServer"), "https://promo.env.test");
    EXPECT_EQ(c.Get("account_name"), "player-env");
    EXPECT_EQ(c.Get("unsetLater"), std::nullopt);
    EXPECT_EQ(c.Get("absent"), std::nullopt);
}

TEST_F(BuildConfigTest, ConfigFileNamedByTheEnvironment) {
    ASSERT_TRUE(Files::Write(dir / "tovanel.conf", "server = data-folder\n"));
    ASSERT_TRUE(Files::Write(dir / "other.conf", "server = named\n"));
    ScopedEnv config("TOVANEL_CONFIG", (dir / "other.conf").string());
    Paths paths;
    paths.SetDataDir(dir.path());
    EXPECT_EQ(BuildConfig::Load(paths).Get("server"), "named");

    // No file anywhere is normal: nothing is set, nothing fails.
    ScopedEnv missing("TOVANEL_CONFIG", (dir / "none.conf").string());
    EXPECT_EQ(BuildConfig::Load(paths).Get("server"), std::nullopt);
}

TEST_F(BuildConfigTest, SecretNames) {
    for (const char* name : {"apiKey", "adsAppKey", "client_secret", "AccountPassword", "authToken", "KEY"})
        EXPECT_TRUE(BuildConfig::IsSecretName(name)) << name;
    for (const char* name : {"pictureServerUrl", "account", "gameId", "shareLink"})
        EXPECT_FALSE(BuildConfig::IsSecretName(name)) << name;
}

TEST_F(BuildConfigTest, SecretsNeverReachTheLog) {
    const std::string fileKey = "file-api-key-7d1f";
    const std::string envToken = "env-token-93ab";
    const std::string strayLine = "stray-password-5c2e";
    const std::string publicUrl = "https://pics.example.test";
    ASSERT_TRUE(Files::Write(dir / "tovanel.conf", "pictureServerApiKey = " + fileKey +
                                                       "\n"
                                                       "password " +
                                                       strayLine +
                                                       "\n"
                                                       "= " +
                                                       strayLine +
                                                       "\n"
                                                       "pictureServerUrl = " +
                                                       publicUrl + "\n"));
    ScopedEnv token("TOVANEL_GAMES_TOKEN", envToken);
    ScopedEnv config("TOVANEL_CONFIG", (dir / "tovanel.conf").string());

    LogCapture log;
    Paths paths;
    paths.SetDataDir(dir.path());
    BuildConfig c = BuildConfig::Load(paths);
    ASSERT_EQ(c.Get("pictureServerApiKey"), fileKey);
    ASSERT_EQ(c.Get("games_token"), envToken);
    // Whoever logs a secret by mistake later still only shows the mask.
    Log::Info("auth with " + *c.Get("pictureServerApiKey") + " and " + *c.Get("games_token"));

    EXPECT_TRUE(log.Has(LogLevel::Warning, ":2"));  // the stray lines are reported by number
    EXPECT_TRUE(log.Has(LogLevel::Info, "auth with *** and ***"));
    for (const std::string& secret : {fileKey, envToken, strayLine}) EXPECT_FALSE(log.AnyContains(secret)) << secret;
    EXPECT_EQ(Log::Mask(publicUrl), publicUrl);  // ordinary values are not masked
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

TEST_F(BuildConfigTest, SecretsAreMaskedAtAnyLengthLongestFirstAndInsideUrls) {
    const struct Case {
        const char* name;
        std::string conf;
        std::string line;      // logged by someone careless
        std::string expected;  // what the log shows
    } cases[] = {
        {"secrets shorter than four characters", "api_key = ab\ngames_token = Q\n", "key ab, token Q, QQ",
         "key ***, token ***, ******"},
        {"one secret inside another, the short one first", "share_secret = abcd\nserver_password = abcdef\n",
         "p=abcdef s=abcd", "p=*** s=***"},
        {"one secret inside another, the long one first", "server_password = abcdef\nshare_secret = abcd\n",
         "p=abcdef s=abcd", "p=*** s=***"},
        {"user and password inside a URL setting", "picture_server_url = https://bob:hunter2@pics.example.test/api\n",
         "GET https://bob:hunter2@pics.example.test/api as bob with hunter2",
         "GET https://***@pics.example.test/api as *** with ***"},
        {"an encoded password inside a URL setting", "promo_url = https://amy:p%40ss@promo.example.test\n",
         "amy logs in with p@ss or p%40ss", "*** logs in with *** or ***"},
        {"credentials in any URL, set or not", "", "redirected to ftp://eve:pw@files.example.test/x?a=b@c",
         "redirected to ftp://***@files.example.test/x?a=b@c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearSecrets();
        ASSERT_TRUE(Files::Write(dir / "tovanel.conf", c.conf));
        ScopedEnv config("TOVANEL_CONFIG", (dir / "tovanel.conf").string());
        LogCapture log;
        Paths paths;
        paths.SetDataDir(dir.path());
        BuildConfig::Load(paths);
        Log::Warning(c.line);
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.expected)) << Log::Mask(c.line);
        EXPECT_EQ(Log::Mask(c.line), c.expected);
    }
    // Plain text and URLs without credentials stay as they are.
    EXPECT_EQ(Log::Mask("see https://pics.example.test/a@b and mail@example.test"),
              "see https://pics.example.test/a@b and mail@example.test");
}

}  // namespace
}  // namespace tv
