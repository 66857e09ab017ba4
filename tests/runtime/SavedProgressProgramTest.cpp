// The program around saved progress: one copy per data folder, a log that cannot kill the
// game, a command line that says no before anything runs, a clean start after a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "GameProcess.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

class SavedProgressProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tovanel-saved-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
        ::chmod(root.c_str(), 0755);  // an unprivileged copy of the game must reach its folders
        data = root / "data";
        err = root / "stderr.txt";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    GameRun Run(std::vector<std::string> args, const fs::path& dataDir, GameOptions o = {},
                double timeout = 60) {
        args.insert(args.end(), {"--data-dir", dataDir.string()});
        return RunGame(args, err, o, timeout);
    }
    static int BestScore(const fs::path& dataDir) {
        sqlite3* db = nullptr;
        int best = -1;
        if (sqlite3_open_v2((dataDir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'BestScore'", -1, &s,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                best = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return best;
    }

    fs::path root, data, err;
};

// The level under the bot on a tiny screen plays several lives a second: the first
// ordinary level, opened straight (no menus on the way).
const std::vector<std::string> kPlay = {"--headless", "--autoplay", "--scene", "DotGameScene",
                                        "--size",     "90x160",     "--seed",  "1"};

std::vector<std::string> Play(long frames) {
    std::vector<std::string> a = kPlay;
    a.insert(a.end(), {"--frames", std::to_string(frames)});
    return a;
}

TEST_F(SavedProgressProgramTest, SecondAndThirdCopyOnOneDataFolderAreTurnedAway) {
    pid_t first = StartGame(
        [&] {
            auto a = Play(100000000);
            a.insert(a.end(), {"--data-dir", data.string()});
            return a;
        }(),
        root / "first.txt");
    // Never left running, whatever fails below.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{first};
    // Wait until the first copy holds the folder.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        int fd = ::open((data / "tovanel.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
        }
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held) << "the first copy never took the data folder";

    for (const char* copy : {"second", "third"}) {
        SCOPED_TRACE(copy);
        GameRun r = Run(Play(10), data);
        EXPECT_TRUE(r.Failed());
        EXPECT_EQ(r.Lines(), 1) << r.err;
        EXPECT_NE(r.err.find("another copy of the game"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(data.string()), std::string::npos) << r.err;
    }
    // The first copy played on through all this.
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0);
    ::kill(first, SIGKILL);
    WaitGame(first);
    reaper.pid = -1;
    // However it ended, its lock went with it.
    EXPECT_TRUE(Run(Play(5), data).Exited(0)) << ReadFileText(err);
}

TEST_F(SavedProgressProgramTest, ClosedStderrPipeNeitherKillsTheGameNorLosesItsProgress) {
    // `tovanel ... 2>&1 | head -4`, with head long gone before the first death.
    GameRun r = Run(Play(3000), data, GameOptions{false, true});
    ASSERT_TRUE(WIFEXITED(r.status)) << "killed by signal " << WTERMSIG(r.status);
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    // The lives it played were saved as usual.
    EXPECT_GT(BestScore(data), 0);
    EXPECT_NE(ReadFileText(data / "analytics.jsonl").find("\"Level 1.1 failed\""), std::string::npos);
}

TEST_F(SavedProgressProgramTest, CommandLineRejectsOutOfRangeNumbersAndTrailingCharacters) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "99999999999999999999999"},
        {"--frames", "2147483648"},
        {"--frames", "12x"},
        {"--frames", " 12"},
        {"--frames", "+12"},
        {"--frames", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "7seven"},
        {"--size", "100x100junk"},
        {"--size", "100x"},
        {"--size", "x100"},
        {"--size", "100x100x100"},
        {"--size", "63x100"},
        {"--size", "100x8193"},
        {"--safe-area", "74,59,0"},
        {"--safe-area", "74,59,0,0,"},
        {"--safe-area", "74,59,0,0x"},
        {"--safe-area", "74,,0,0"},
        {"--safe-area", "-1,0,0,0"},
        {"--safe-area", "8193,0,0,0"},
        {"--safe-area", "500,460,0,0"},  // nothing left of the default 960 rows
        {"--speed", "0", "--autoplay"},
        {"--speed", "17", "--autoplay"},
        {"--speed", "4"},                // fast-forward is for the unattended player only
        {"--speed", "4", "--autoplay"},  // and for a window: headless runs unpaced already
        {"--autoplay-until", "2.1"},
        {"--autoplay-until", "2", "--autoplay"},
        {"--autoplay-until", "2.0", "--autoplay"},
        {"--autoplay-until", "2.1.1", "--autoplay"},
        {"--autoplay-until", "a.1", "--autoplay"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        auto all = args;
        all.push_back("--headless");
        if (args[0] != "--frames") all.insert(all.end(), {"--frames", "1"});
        GameRun r = Run(all, data, {}, 20);
        EXPECT_TRUE(r.Exited(2)) << r.err;
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data)) << "nothing runs on bad arguments";
    }
    // The edges of the ranges are fine.
    EXPECT_TRUE(Run({"--headless", "--frames", "0", "--seed", "18446744073709551615", "--size", "64x8192",
                     "--safe-area", "8191,0,0,63"},
                    data)
                    .Exited(0))
        << ReadFileText(err);
    EXPECT_TRUE(
        Run({"--headless", "--frames", "0", "--autoplay", "--speed", "1", "--autoplay-until", "9999.9999"},
            data)
            .Exited(0))
        << ReadFileText(err);
}

TEST_F(SavedProgressProgramTest, UnusableDataDirIsOneLineAndANonZeroExitBeforeAnythingRuns) {
    const fs::path file = root / "a-file";
    ASSERT_TRUE(Files::Write(file, "mine"));
    const fs::path locked = root / "read-only";
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    const struct Case {
        const char* name;
        fs::path dir;
        bool unprivileged;
    } cases[] = {
        {"a file", file, false},
        {"a folder under a file", file / "data", false},
        {"a folder the player may not write in", locked, true},
        {"a folder to be made inside one the player may not write in", locked / "data", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun r = Run({"--headless", "--frames", "5"}, c.dir, GameOptions{c.unprivileged, false});
        EXPECT_TRUE(r.Exited(1)) << r.err;
        EXPECT_EQ(r.Lines(), 1) << r.err;
        EXPECT_NE(r.err.find(c.dir.string()), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("runtime started"), std::string::npos);
    }
    EXPECT_EQ(ReadFileText(file), "mine");
    EXPECT_TRUE(fs::is_empty(locked));

    // An unknown scene is refused before the data folder is made.
    GameRun r = Run({"--headless", "--frames", "5", "--scene", "NoSuchScene"}, data);
    EXPECT_TRUE(r.Exited(2));
    EXPECT_EQ(r.Lines(), 1) << r.err;
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(SavedProgressProgramTest, OrphanTemporaryFilesAreRemovedAtStart) {
    // What a crash in the middle of writes leaves, and what only looks like it.
    const std::vector<std::string> orphans = {".Colorizer_Sunrise.xml.tmp-Ab12Cd",
                                              "ColPictures/Owl/.CA_Owl.xml.tmp-x9Y8z7", "advertising_id.tmp"};
    const std::vector<std::string> kept = {"Colorizer_Sunrise.xml", ".Colorizer_Sunrise.xml.tmp-long-name",
                                           "ColPictures/Owl/owl.tmp", "notes.txt"};
    for (const auto& n : orphans) ASSERT_TRUE(Files::Write(data / n, "half"));
    for (const auto& n : kept) ASSERT_TRUE(Files::Write(data / n, "whole"));
    fs::create_directories(data / ".folder.tmp-abcdef");

    Runtime runtime;
    RuntimeOptions o;
    o.window = false;
    o.fakePlatform = true;
    o.dataDir = data.string();
    std::string why;
    ASSERT_TRUE(runtime.Start(o, &why)) << why;
    for (const auto& n : orphans) EXPECT_FALSE(fs::exists(data / n)) << n;
    for (const auto& n : kept) EXPECT_EQ(ReadFileText(data / n), "whole") << n;
    EXPECT_TRUE(fs::is_directory(data / ".folder.tmp-abcdef"));
}

}  // namespace
}  // namespace tv::test
