// The game killed at fifty random moments while it plays, paints, downloads and saves: after
// every restart the settings database is sound, every state file parses, and nothing the
// player had earned is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <thread>

#include "GameProcess.h"
#include "PictureServer.h"
#include "engine/io/Files.h"
#include "support/SavedState.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Power resources the run starts with. The bot never spends these (it uses no power-up,
// spins no wheel and continues by video), and every death writes them all again.
const std::map<std::string, int> kSeededResources{
    {"upgrades", 7}, {"slowndowns", 5}, {"fullProtection", 2}, {"sideProtection", 3}, {"freeSpins", 4}};
// Settings that only ever grow.
const std::vector<std::string> kGrowing{"BestScore", "coloredPicsNum", "IntroPassed"};

using saved::Progress;
using saved::ReadProgress;
void ExpectNoStepBack(const Progress& before, const Progress& now) {
    std::vector<std::string> growing = kGrowing;
    for (const auto& [key, value] : kSeededResources) growing.push_back(key);
    saved::ExpectNoStepBack(before, now, growing);
}

/// The latest write of any area file: it moves when a run paints.
fs::file_time_type LastAreaWrite(const fs::path& data) {
    fs::file_time_type latest{};
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(data, ec))
        if (f.path().filename().string().rfind("CA_", 0) == 0) latest = std::max(latest, f.last_write_time(ec));
    return latest;
}

int Ms(std::chrono::steady_clock::duration d) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

TEST(CrashSafetyTest, ProgressSurvivesFiftySigkillsOfAnAutoplayAndPaintingRun) {
    std::string templ = (fs::temp_directory_path() / "tovanel-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path root = templ;
    const fs::path data = root / "data";
    const fs::path err = root / "stderr.txt";

    // Pictures 1 and up come from the picture server tool on the loopback.
    tvpics::PictureServerOptions server;
    server.root = fs::path(TOVANEL_GENERATED_DIR) / "picture_server";
    server.accounts = {{"kill_loop", "kill.loop@tovanel.games", "Kill-loop-pass-1"}};
    tvpics::PictureServer pictures(server);
    std::string why;
    const int port = pictures.Start(&why);
    ASSERT_GT(port, 0) << why;

    // A fresh seed each run, printed so a failure can be replayed with TOVANEL_KILL_SEED.
    unsigned seed = std::random_device{}();
    if (const char* s = std::getenv("TOVANEL_KILL_SEED"))
        seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    std::printf("kill seed %u\n", seed);
    std::mt19937 rng(seed);

    auto restart = [&] {
        GameRun r =
            RunGame({"--headless", "--size", "180x320", "--frames", "1", "--data-dir", data.string()}, err);
        EXPECT_TRUE(r.Exited(0)) << r.err;
    };
    // The first start makes the folder; then the build settings and the resources go in.
    restart();
    ASSERT_TRUE(Files::WriteAtomic(data / "tovanel.conf",
                                   "picture_server = http://127.0.0.1:" + std::to_string(port) +
                                       "\npicture_server_username = kill_loop\n"
                                       "picture_server_email = kill.loop@tovanel.games\n"
                                       "picture_server_password = Kill-loop-pass-1\n"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &db), SQLITE_OK);
        for (const auto& [key, value] : kSeededResources) {
            const std::string sql = "INSERT OR REPLACE INTO settings (key, value) VALUES ('" + key + "', " +
                                    std::to_string(value) + ")";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
        }
        sqlite3_close(db);
    }
    Progress last = ReadProgress(data);
    for (const auto& [key, value] : kSeededResources) ASSERT_EQ(last.values[key], value) << key;

    auto start = [&] {
        return StartGame({"--headless", "--autoplay", "--size", "180x320", "--seed", std::to_string(rng()),
                          "--frames", "2000000000", "--data-dir", data.string()},
                         err);
    };
    // The kills land anywhere from the start to well into the first painting. How long that
    // takes depends on the machine (and on sanitizers), so the first run measures it: it
    // is killed as soon as its first paint is on disk.
    const fs::path firstArea = data / "CA_Pic0Tutorial.xml";
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVANEL_KILL_LOOP_SANITIZED 1
#endif
#endif
#ifdef TOVANEL_KILL_LOOP_SANITIZED
    constexpr int kKills = 20;  // each run is several times slower under the sanitizers
#else
    constexpr int kKills = 50;
#endif
    int paintMs = 0;
    int savedLives = 0, paintedRuns = 0, downloadRuns = 0, lost = 0, broken = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills && !::testing::Test::HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const bool downloadedBefore = fs::exists(data / "BundleNResDir");
        const fs::file_time_type paintedBefore = LastAreaWrite(data);
        pid_t game = start();
        const auto t0 = std::chrono::steady_clock::now();
        if (kill == 0) {
            while (!fs::exists(firstArea) && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            paintMs = Ms(std::chrono::steady_clock::now() - t0);
            ASSERT_TRUE(fs::exists(firstArea)) << "the bot did not paint within a minute";
        } else if (kill % 10 == 5) {
            // Every tenth kill lands just after a paint reached the disk, among the writes that
            // follow it, whatever the machine's speed (a busy machine stretches the random ones);
            // a run that has not painted in three times the first one's wait is killed anyway.
            while (LastAreaWrite(data) == paintedBefore &&
                   std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(paintMs * 3))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 40)(rng)));
        } else {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(5, paintMs * 3 / 2)(rng)));
        }
        ::kill(game, SIGKILL);
        const int status = WaitGame(game, 10);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before the kill: " << ReadFileText(err);
        const std::string log = ReadFileText(err);
        savedLives += static_cast<int>(log.find("Dot died") != std::string::npos);
        downloadRuns += static_cast<int>(!downloadedBefore && fs::exists(data / "BundleNResDir"));

        restart();
        // Which check failed, counted for the figures printed at the end.
        auto failures = [] {
            return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        const int failuresBefore = failures();
        Progress now = ReadProgress(data);
        const int afterRead = failures();
        ExpectNoStepBack(last, now);
        const int afterCheck = failures();
        broken += static_cast<int>(afterRead > failuresBefore);
        lost += static_cast<int>(afterCheck > afterRead);
        paintedRuns += static_cast<int>(now.paintedAreas > last.paintedAreas);
        last = now;
    }
    const int totalMs = Ms(std::chrono::steady_clock::now() - began);
    std::printf(
        "%d kills in %.1f s (first paint %d ms in): %d lost progress, %d broken files; runs that saved a "
        "life "
        "%d, painted %d, downloaded a picture %d; %d state files, %d areas painted, best score %d, highest "
        "%d.%d\n",
        kKills, totalMs / 1000.0, paintMs, lost, broken, savedLives, paintedRuns, downloadRuns, last.files,
        last.paintedAreas, last.values["BestScore"], last.highest.first, last.highest.second + 1);
    EXPECT_GT(savedLives, 0) << "no kill came after a save: the loop proves nothing";
    EXPECT_GT(paintedRuns, 1) << "hardly any run painted before its kill";
    EXPECT_GT(last.values["BestScore"], 0);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace tv::test
