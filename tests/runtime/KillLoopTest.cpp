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

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Power resources the run starts with. The bot never spends these (it uses no power-up,
// spins no wheel and continues by video), and every death writes them all again.
const std::map<std::string, int> kSeededResources{
    {"upgrades", 7}, {"slowndowns", 5}, {"fullProtection", 2}, {"sideProtection", 3}, {"freeSpins", 4}};
// Settings that only ever grow.
const std::vector<std::string> kGrowing{"BestScore", "coloredPicsNum", "IntroPassed"};

// What the player has earned, read straight from the files.
struct Progress {
    std::map<std::string, int> values;  // kGrowing and kSeededResources
    std::pair<int, int> highest{0, 0};  // picture and stage reached
    // Everything set that stays set: "<file> stage 0", "<file> ci 3 done", "<file> area 5", ...
    std::set<std::string> flags;
    int paintedAreas = 0;
    int files = 0;  // state files read
};

std::vector<std::pair<std::string, std::string>> Query(sqlite3* db, const char* sql) {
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
}

void ReadSettings(const fs::path& data, Progress& p) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    auto check = Query(db, "PRAGMA integrity_check");
    EXPECT_TRUE(check.size() == 1 && check[0].first == "ok")
        << (check.empty() ? "no answer" : check[0].first);
    for (const auto& [key, value] : Query(db, "SELECT key, value FROM settings")) {
        const int v = std::atoi(value.c_str());
        if (key == "highestCol") p.highest.first = v;
        if (key == "highestColStage") p.highest.second = v;
        if (kSeededResources.count(key) || std::find(kGrowing.begin(), kGrowing.end(), key) != kGrowing.end())
            p.values[key] = v;
    }
    sqlite3_close(db);
}

void ReadPictureState(const fs::path& file, const std::string& name, Progress& p) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    ASSERT_TRUE(parsed) << name << ": " << parsed.description();
    const pugi::xml_node root = doc.child("Colorizer");
    ASSERT_TRUE(root && root.child("StagesList") && root.child("CIList")) << name;
    int i = 0;
    for (pugi::xml_node s : root.child("StagesList").children("Stage"))
        if (std::string_view(s.attribute("targetReached").value()) == "1" && ++i)
            p.flags.insert(name + " stage " + std::to_string(i - 1));
        else
            ++i;
    for (pugi::xml_node ci : root.child("CIList").children("ci"))
        for (const char* flag : {"done", "fullUse"})
            if (std::string_view(ci.attribute(flag).value()) == "1")
                p.flags.insert(name + " ci " + ci.attribute("index").value() + " " + flag);
    if (std::string_view(root.attribute("totallyPainted").value()) == "1") p.flags.insert(name + " painted");
}

// The area file and the order file of one view: both parse, and the order names painted
// areas only, each once.
void ReadAreas(const fs::path& data, const std::string& view, Progress& p) {
    pugi::xml_document areas;
    const fs::path areaFile = data / ("CA_" + view + ".xml");
    const pugi::xml_parse_result a = areas.load_file(areaFile.c_str());
    ASSERT_TRUE(a) << areaFile.filename() << ": " << a.description();
    ASSERT_TRUE(areas.child("ColorAreas").child("CAList")) << areaFile.filename();
    std::set<int> painted;
    for (pugi::xml_node ca : areas.child("ColorAreas").child("CAList").children("ColorArea"))
        if (std::string_view(ca.attribute("manColored").value()) == "1") {
            painted.insert(ca.attribute("index").as_int());
            p.flags.insert(view + " area " + ca.attribute("index").value());
        }
    p.paintedAreas += static_cast<int>(painted.size());
    const fs::path orderFile = data / ("ColorizeOrder_" + view + ".xml");
    if (!fs::exists(orderFile)) return;  // a kill came between the two first writes
    pugi::xml_document order;
    const pugi::xml_parse_result o = order.load_file(orderFile.c_str());
    ASSERT_TRUE(o) << orderFile.filename() << ": " << o.description();
    ASSERT_TRUE(order.child("IDsOrder")) << orderFile.filename();
    std::set<int> seen;
    for (pugi::xml_node id : order.child("IDsOrder").children("id")) {
        const int k = id.text().as_int(-1);
        EXPECT_TRUE(painted.count(k))
            << orderFile.filename() << " names area " << k << ", which is not painted";
        EXPECT_TRUE(seen.insert(k).second) << orderFile.filename() << " names area " << k << " twice";
    }
}

// Fails the test when the files are not sound; returns what they hold.
Progress ReadProgress(const fs::path& data) {
    Progress p;
    ReadSettings(data, p);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".malformed"), std::string::npos) << "a state file was found broken: " << name;
        EXPECT_EQ(name.find(".not-a-file"), std::string::npos) << name;
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "the settings were found damaged: " << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "the restart left a temporary file: " << name;
        if (entry.path().extension() == ".xml" && name.rfind("Colorizer_", 0) == 0) {
            ReadPictureState(entry.path(), name, p);
            ++p.files;
        } else if (entry.path().extension() == ".xml" && name.rfind("CA_", 0) == 0) {
            ReadAreas(data, entry.path().stem().string().substr(3), p);
            p.files += 2;
        } else if (name == "games_service.json") {
            EXPECT_FALSE(nlohmann::json::parse(ReadFileText(entry.path()), nullptr, false).is_discarded())
                << name;
            ++p.files;
        } else if (name == "analytics.jsonl" || name == "analytics.jsonl.1") {
            std::istringstream lines(ReadFileText(entry.path()));
            int n = 0;
            for (std::string line; std::getline(lines, line); ++n)
                EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
                    << name << " line " << n + 1 << ": " << line;
        }
    }
    return p;
}

void ExpectNoStepBack(const Progress& before, const Progress& now) {
    for (const auto& [key, value] : before.values) {
        auto it = now.values.find(key);
        EXPECT_TRUE(it != now.values.end() && it->second >= value)
            << key << " went from " << value << " to " << (it == now.values.end() ? -1 : it->second);
    }
    EXPECT_GE(now.highest, before.highest);
    for (const std::string& f : before.flags) EXPECT_TRUE(now.flags.count(f)) << "lost: " << f;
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
        pid_t game = start();
        const auto t0 = std::chrono::steady_clock::now();
        if (kill == 0) {
            while (!fs::exists(firstArea) && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            paintMs = Ms(std::chrono::steady_clock::now() - t0);
            ASSERT_TRUE(fs::exists(firstArea)) << "the bot did not paint within a minute";
        } else {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(5, paintMs * 17 / 10)(rng)));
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
