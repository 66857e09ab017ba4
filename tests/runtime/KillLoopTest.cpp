// The game killed at random moments while it plays and saves, thirty times over: after every
// restart the settings database is sound, every state file parses, and no progress went back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <thread>

#include "GameProcess.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// What the player has earned, read straight from the files.
struct Progress {
    int bestScore = 0;
    int highestCol = 0;
    int highestStage = 0;
    // Per state file: its flags that are set ("stage 0", "ci 3 done", ...).
    std::map<std::string, std::vector<std::string>> flags;
};

// Fails the test when the files are not sound; returns what they hold.
Progress ReadProgress(const fs::path& data) {
    Progress p;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((data / "settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    auto query = [&](const char* sql) {
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            rows.emplace_back(text(0), sqlite3_column_count(s) > 1 ? text(1) : "");
        }
        sqlite3_finalize(s);
        return rows;
    };
    auto check = query("PRAGMA integrity_check");
    EXPECT_TRUE(check.size() == 1 && check[0].first == "ok")
        << (check.empty() ? "no answer" : check[0].first);
    for (const auto& [key, value] : query("SELECT key, value FROM settings")) {
        if (key == "BestScore") p.bestScore = std::atoi(value.c_str());
        if (key == "highestCol") p.highestCol = std::atoi(value.c_str());
        if (key == "highestColStage") p.highestStage = std::atoi(value.c_str());
    }
    sqlite3_close(db);

    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".malformed"), std::string::npos) << "a state file was found broken: " << name;
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "the settings were found damaged: " << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "the restart left a temporary file: " << name;
        if (name.rfind("Colorizer_", 0) != 0 || entry.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file(entry.path().c_str());
        EXPECT_TRUE(parsed) << name << ": " << parsed.description();
        pugi::xml_node root = doc.child("Colorizer");
        EXPECT_TRUE(root && root.child("StagesList") && root.child("CIList")) << name;
        std::vector<std::string>& f = p.flags[name];
        int i = 0;
        for (pugi::xml_node s : root.child("StagesList").children("Stage")) {
            if (std::string_view(s.attribute("targetReached").value()) == "1")
                f.push_back("stage " + std::to_string(i));
            ++i;
        }
        for (pugi::xml_node ci : root.child("CIList").children("ci"))
            for (const char* flag : {"done", "fullUse"})
                if (std::string_view(ci.attribute(flag).value()) == "1")
                    f.push_back(std::string("ci ") + ci.attribute("index").value() + " " + flag);
    }
    return p;
}

void ExpectNoStepBack(const Progress& before, const Progress& now) {
    EXPECT_GE(now.bestScore, before.bestScore);
    EXPECT_GE(std::make_pair(now.highestCol, now.highestStage),
              std::make_pair(before.highestCol, before.highestStage));
    for (const auto& [file, flags] : before.flags) {
        auto it = now.flags.find(file);
        ASSERT_NE(it, now.flags.end()) << file << " disappeared";
        for (const std::string& f : flags)
            EXPECT_NE(std::find(it->second.begin(), it->second.end(), f), it->second.end())
                << file << " lost " << f;
    }
}

TEST(SavedProgressKillTest, ProgressSurvivesThirtySigkillsAtRandomMoments) {
    std::string templ = (fs::temp_directory_path() / "tovanel-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path root = templ;
    const fs::path data = root / "data";
    const fs::path err = root / "stderr.txt";

    // A fresh seed each run, printed so a failure can be replayed with TOVANEL_KILL_SEED.
    unsigned seed = std::random_device{}();
    if (const char* s = std::getenv("TOVANEL_KILL_SEED"))
        seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    std::printf("kill seed %u\n", seed);
    std::mt19937 rng(seed);

    auto restart = [&] {
        GameRun r =
            RunGame({"--headless", "--size", "90x160", "--frames", "1", "--data-dir", data.string()}, err);
        EXPECT_TRUE(r.Exited(0)) << r.err;
    };
    auto start = [&] {
        return StartGame({"--headless", "--autoplay", "--size", "90x160", "--seed", std::to_string(rng()),
                          "--frames", "2000000000", "--data-dir", data.string()},
                         err);
    };
    // The kills land anywhere in the first few lives. How long a life takes depends on the
    // machine (and on sanitizers), so the first run measures it: it is killed right after
    // its first save.
    int lifeMs = 0;
    Progress last;
    int savedLives = 0;
    for (int kill = 0; kill < 30 && !::testing::Test::HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        pid_t game = start();
        if (kill == 0) {
            const auto t0 = std::chrono::steady_clock::now();
            while (ReadFileText(err).find("Dot died") == std::string::npos &&
                   std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            lifeMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                    .count());
        } else {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 3 * lifeMs)(rng)));
        }
        ::kill(game, SIGKILL);
        const int status = WaitGame(game, 10);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before the kill: " << ReadFileText(err);
        savedLives += static_cast<int>(ReadFileText(err).find("Dot died") != std::string::npos);

        restart();
        Progress now = ReadProgress(data);
        ExpectNoStepBack(last, now);
        last = now;
    }
    std::printf(
        "first life %d ms; runs that saved a life before the kill: %d of 30; best score %d, highest %d.%d\n",
        lifeMs, savedLives, last.bestScore, last.highestCol, last.highestStage + 1);
    EXPECT_GT(savedLives, 0) << "no kill came after a save: the loop proves nothing";
    EXPECT_GT(last.bestScore, 0);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace tv::test
