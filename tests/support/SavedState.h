#pragma once
// The player's saved state read straight from the data folder, the way a restarted game
// finds it: the settings database (and its integrity check), every picture state, area and
// order file, the games-service state and the analytics record. Every reader fails the
// running test when a file is not sound.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tv::test::saved {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the player has earned, read straight from the files.
struct Progress {
    std::map<std::string, int> values;  // every setting, as a whole number
    std::pair<int, int> highest{0, 0};  // picture and stage reached
    // Everything set that stays set: "<file> stage 0", "<file> ci 3 done", "<file> area 5", ...
    std::set<std::string> flags;
    int paintedAreas = 0;
    int files = 0;  // state files read
};

inline std::vector<std::pair<std::string, std::string>> Query(sqlite3* db, const char* sql) {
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

inline void ReadSettings(const fs::path& data, Progress& p) {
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
        p.values[key] = v;
    }
    sqlite3_close(db);
}

inline void ReadPictureState(const fs::path& file, const std::string& name, Progress& p) {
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
inline void ReadAreas(const fs::path& data, const std::string& view, Progress& p) {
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
/// `running`: the game is still running, and its background writer may be halfway through
/// an atomic write (its temporary file is there).
inline Progress ReadProgress(const fs::path& data, bool running = false) {
    Progress p;
    ReadSettings(data, p);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".malformed"), std::string::npos) << "a state file was found broken: " << name;
        EXPECT_EQ(name.find(".not-a-file"), std::string::npos) << name;
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "the settings were found damaged: " << name;
        if (!running)
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "the restart left a temporary file: " << name;
        if (entry.path().extension() == ".xml" && name.rfind("Colorizer_", 0) == 0) {
            ReadPictureState(entry.path(), name, p);
            ++p.files;
        } else if (entry.path().extension() == ".xml" && name.rfind("CA_", 0) == 0) {
            ReadAreas(data, entry.path().stem().string().substr(3), p);
            p.files += 2;
        } else if (name == "games_service.json") {
            EXPECT_FALSE(nlohmann::json::parse(ReadText(entry.path()), nullptr, false).is_discarded())
                << name;
            ++p.files;
        } else if (name == "analytics.jsonl" || name == "analytics.jsonl.1") {
            std::istringstream lines(ReadText(entry.path()));
            int n = 0;
            for (std::string line; std::getline(lines, line); ++n)
                EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
                    << name << " line " << n + 1 << ": " << line;
        }
    }
    return p;
}

/// Nothing set came unset, nothing reached was lost, and none of `growing` fell.
inline void ExpectNoStepBack(const Progress& before, const Progress& now,
                             const std::vector<std::string>& growing) {
    for (const std::string& key : growing) {
        auto was = before.values.find(key);
        if (was == before.values.end()) continue;
        const int value = was->second;
        auto it = now.values.find(key);
        EXPECT_TRUE(it != now.values.end() && it->second >= value)
            << key << " went from " << value << " to " << (it == now.values.end() ? -1 : it->second);
    }
    EXPECT_GE(now.highest, before.highest);
    for (const std::string& f : before.flags) EXPECT_TRUE(now.flags.count(f)) << "lost: " << f;
}

}  // namespace tv::test::saved
