/*
 * Writes analytics events through the desktop sink into a file with one JSON object per line and
 * reads them back with analytics_json, so writer and parser are checked against each other.
 * Appending, secret masking, invalid UTF-8, rotation at a size limit and refusal of malformed
 * lines are covered. The list of secrets in Log is shared beyond a single sink, so the test that
 * adds to it also clears it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsJson.h"
#include "engine/platform/DesktopAnalyticsSink.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
using test::ReadText;
using test::TempDir;

// Covers four kinds of event, with optional values both set and left out. The raw newline in one
// name must be escaped on writing, or that event would spread over two lines and upset the line
// count.
std::vector<AnalyticsEvent> SampleEvents() {
    return {
        AttributionEvent{"Level 2.3 passed", {{"scene", "Game Sc"}, {"af_revenue", "0.99"}}},
        DesignEvent{"pic download cancelled #4", std::nullopt},
        DesignEvent{"quote \" and\nnewline", 2.5f},
        ProgressionEvent{ProgressionStatus::Start, "Level 2.3", "", "", std::nullopt},
        ProgressionEvent{ProgressionStatus::Fail, "Level 2.3", "colors", "", 17},
        ProgressionEvent{ProgressionStatus::Complete, "a", "b", "c", -3},
        ResourceEvent{ResourceFlow::Sink, "coins", 0.1f, "powerup", "Slowmo"},
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(DesktopAnalyticsSink, OneJsonObjectPerLineReadableBack) {
    TempDir tmp;
    const auto events = SampleEvents();
    {
        // The inner scope destroys this sink before another opens the same folder, so its three
        // events must already be in the file when the remaining four are added.
        DesktopAnalyticsSink sink(tmp / "data", false);
        EXPECT_FALSE(sink.SendEnabled());
        for (size_t i = 0; i < 3; ++i) sink.Record(events[i]);
    }
    DesktopAnalyticsSink later(tmp / "data", false);  // appends, never truncates
    for (size_t i = 3; i < events.size(); ++i) later.Record(events[i]);

    const auto path = tmp / "data/analytics.jsonl";
    const auto lines = Lines(ReadText(path));
    ASSERT_EQ(lines.size(), events.size());
    for (const auto& line : lines) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_TRUE(j.is_object());
        EXPECT_TRUE(j.contains("type"));
        EXPECT_TRUE(j.contains("time"));
    }
    EXPECT_EQ(analytics_json::ReadFile(path), events);
}

TEST(DesktopAnalyticsSink, MasksSecretsAndSurvivesBadText) {
    TempDir tmp;
    const std::string key = "k3yAAAAAAAAAAAAAAAAAAA";
    Log::RegisterSecret(key);
    DesktopAnalyticsSink sink(tmp.path(), false);
    sink.Record(DesignEvent{"leak " + key, std::nullopt});
    // The bytes ff and fe never occur in valid UTF-8. The event must still be stored as a line
    // that parses, which the count of two below confirms.
    sink.Record(AttributionEvent{"bad \xff\xfe utf8", {{"scene", "x"}}});
    // Cleared before the assertions, because a failing ASSERT returns at once and would leave the
    // secret registered for later tests.
    Log::ClearSecrets();

    const std::string text = ReadText(tmp / "analytics.jsonl");
    EXPECT_EQ(text.find(key), std::string::npos);
    const auto back = analytics_json::ReadFile(tmp / "analytics.jsonl");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(EventName(back[0]), "leak ***");
}

TEST(DesktopAnalyticsSink, RotatesAtItsLimitKeepingTheNewest) {
    TempDir tmp;
    const std::uintmax_t limit = 2000;
    DesktopAnalyticsSink sink(tmp.path(), false, limit);
    for (int i = 0; i < 200; ++i) sink.Record(DesignEvent{"event " + std::to_string(i), std::nullopt});
    const std::filesystem::path file = tmp / "analytics.jsonl";
    const std::filesystem::path older = tmp / "analytics.jsonl.1";
    // Two files at most, neither past the limit, whatever the game sends.
    EXPECT_LE(std::filesystem::file_size(file), limit);
    // file_size throws for a missing file, so this line also proves that at least one rotation
    // took place.
    EXPECT_LE(std::filesystem::file_size(older), limit);
    EXPECT_FALSE(std::filesystem::exists(tmp / "analytics.jsonl.2"));
    // The newest events are kept, in order, across the two files.
    auto recent = analytics_json::ReadFile(older);
    const auto current = analytics_json::ReadFile(file);
    recent.insert(recent.end(), current.begin(), current.end());
    ASSERT_GT(recent.size(), 10u);
    // The last event sent is number 199, so the first of n kept events must be number 200 - n.
    // With n = 50, k = 0 expects event 150 and k = 49 expects event 199; a gap or a repeat would
    // shift the numbers.
    for (size_t k = 0; k < recent.size(); ++k)
        EXPECT_EQ(EventName(recent[k]), "event " + std::to_string(200 - recent.size() + k));
    // The default keeps about half a day of play.
    EXPECT_EQ(DesktopAnalyticsSink::kMaxFileBytes, 1024u * 1024u);
}

TEST(AnalyticsJson, RejectsMalformedLines) {
    // The progression cases fix the limits: one to three names, a known status and a score that
    // fits its integer, which 99999999999 does not in 32 bits. In the resource case 1e300 is
    // beyond the largest float, about 3.4e38.
    const std::vector<std::string> bad = {
        "",
        "{",
        "[]",
        R"({"type":"nope"})",
        R"({"type":"design"})",
        R"({"type":"progression","status":"Start","progression":[]})",
        R"({"type":"progression","status":"Start","progression":["a","b","c","d"]})",
        R"({"type":"progression","status":"Won","progression":["a"]})",
        R"({"type":"progression","status":"Start","progression":["a"],"score":1e30})",
        R"({"type":"progression","status":"Start","progression":["a"],"score":99999999999})",
        R"({"type":"resource","flow":"Sink","currency":"c","amount":1e300,"itemType":"t"})",
    };
    for (const auto& line : bad) EXPECT_FALSE(analytics_json::FromLine(line).has_value()) << line;
}

}  // namespace
}  // namespace tv
