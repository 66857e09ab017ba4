#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/io/DataLoader.h"
#include "engine/io/Files.h"
#include "io/IoTestSupport.h"

namespace tv {
namespace {

struct Inner {
    float speed = 2;
    Color tint{1, 0, 0, 1};
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Inner, speed, tint)
};

struct Sample {
    int count = 3;
    float size = 1.5f;
    bool on = true;
    std::string name = "a";
    Vec2 at{1, 2};
    std::vector<Color> colours{{0, 0, 0, 1}};
    Inner inner;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Sample, count, size, on, name, at, colours, inner)
};

using json = nlohmann::json;

bool Same(const Sample& a, const Sample& b) {
    return json(a) == json(b);
}

TEST(DataLoaderTest, WellFormedValuesAreReadKeyByKey) {
    DataLoader::Report r("sample");
    Sample s;
    DataLoader::Overlay(json::parse(R"({"count": 7, "size": 2, "on": false, "at": [3, 4],
        "colours": [[1, 1, 1], [0.5, 0.5, 0.5, 0.5]], "inner": {"speed": 9}})"),
                        s, r);
    EXPECT_TRUE(r.clean());
    EXPECT_EQ(s.count, 7);
    EXPECT_FLOAT_EQ(s.size, 2);
    EXPECT_FALSE(s.on);
    EXPECT_EQ(s.name, "a");  // absent: kept
    EXPECT_EQ(s.at, (Vec2{3, 4}));
    ASSERT_EQ(s.colours.size(), 2u);
    EXPECT_EQ(s.colours[0], (Color{1, 1, 1, 1}));  // alpha may be left out
    EXPECT_FLOAT_EQ(s.inner.speed, 9);
    EXPECT_EQ(s.inner.tint, (Color{1, 0, 0, 1}));
}

// Every malformed value is skipped on its own: the rest of the file still counts.
TEST(DataLoaderTest, EachMalformedValueIsSkippedAndReported) {
    const struct {
        const char* text;
        const char* key;  // named in the report
    } cases[] = {
        {R"({"count": "three"})", "count"},
        {R"({"count": 2.5})", "count"},
        {R"({"count": 1e12})", "count"},
        {R"({"size": 1e300})", "size"},
        {R"({"size": true})", "size"},
        {R"({"size": [1]})", "size"},
        {R"({"on": 1})", "on"},
        {R"({"name": 5})", "name"},
        {R"({"at": [1]})", "at"},
        {R"({"at": [1, "x"]})", "at"},
        {R"({"at": {"x": 1}})", "at"},
        {R"({"colours": [[1, 1, 1], "red"]})", "colours"},
        {R"({"colours": [[1, 1]]})", "colours"},
        {R"({"inner": 4})", "inner"},
        {R"({"inner": {"speed": "fast"}})", "inner.speed"},
        {R"({"inner": {"tint": [1, 0]}})", "inner.tint"},
        {R"({"inner": {"wings": 2}})", "inner.wings"},
        {R"({"colour": [1, 1, 1]})", "colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DataLoader::Report r("sample");
        Sample s;
        s.size = 4;
        const json bad = json::parse(c.text);
        json withGood = bad;
        withGood["size"] = bad.contains("size") ? bad["size"] : json(8);  // a good key beside the bad one
        EXPECT_NO_THROW(DataLoader::Overlay(withGood, s, r));
        ASSERT_EQ(r.skipped.size(), 1u);
        EXPECT_EQ(r.skipped[0].rfind(std::string(c.key) + ":", 0), 0u) << r.skipped[0];
        Sample expected;
        expected.size = bad.contains("size") ? 4 : 8;
        EXPECT_TRUE(Same(s, expected)) << json(s).dump();
    }
}

TEST(DataLoaderTest, FilesThatCannotBeReadAreReportedNotThrown) {
    test::TempDir dir;
    const struct {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing.json", nullptr}, {"broken.json", "{\"a\": "}, {"list.json", "[1, 2]"}, {"empty.json", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) ASSERT_TRUE(Files::Write(dir / c.name, c.text));
        test::LogCapture log;
        DataLoader::Report r;
        EXPECT_FALSE(DataLoader::ReadJson(dir / c.name, r).has_value());
        EXPECT_FALSE(r.clean());
        EXPECT_TRUE(log.Has(LogLevel::Error, c.name));
    }
    ASSERT_TRUE(Files::Write(dir / "ok.json", R"({"a": 1})"));
    DataLoader::Report r;
    EXPECT_TRUE(DataLoader::ReadJson(dir / "ok.json", r).has_value());
    EXPECT_TRUE(r.clean());

    pugi::xml_document doc;
    ASSERT_TRUE(Files::Write(dir / "bad.xml", "<a><b></a>"));
    DataLoader::Report bad, none;
    EXPECT_FALSE(DataLoader::ReadXml(dir / "bad.xml", doc, bad));
    EXPECT_FALSE(DataLoader::ReadXml(dir / "none.xml", doc, none));
    EXPECT_FALSE(bad.clean() || none.clean());
    ASSERT_TRUE(Files::Write(dir / "good.xml", "<a><b/></a>"));
    DataLoader::Report x;
    EXPECT_TRUE(DataLoader::ReadXml(dir / "good.xml", doc, x));
    EXPECT_TRUE(doc.child("a").child("b"));
}

TEST(DataLoaderTest, RangesAndHandReadFieldsKeepDefaults) {
    DataLoader::Report r("sample");
    float v = 50;
    EXPECT_TRUE(DataLoader::Range(r, "v", v, 0.0f, 100.0f, 1.0f));
    v = -3;
    EXPECT_FALSE(DataLoader::Range(r, "v", v, 0.0f, 100.0f, 1.0f));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(r.skipped.size(), 1u);

    const json j = json::parse(R"({"n": 4.5, "i": 3, "f": 2.5, "b": "yes", "s": 7, "big": 1e300})");
    DataLoader::Report h("hand");
    EXPECT_EQ(DataLoader::Number(j, "n", h, "", 0, 10), 4.5f);
    EXPECT_EQ(DataLoader::Number(j, "big", h, "", 0, 10), std::nullopt);
    EXPECT_EQ(DataLoader::Number(j, "absent", h, "", 0, 10), std::nullopt);
    EXPECT_EQ(DataLoader::Int(j, "i", h, "", 0, 10), 3);
    EXPECT_EQ(DataLoader::Int(j, "f", h, "", 0, 10), std::nullopt);
    EXPECT_EQ(DataLoader::Int(j, "i", h, "", 5, 10), std::nullopt);
    EXPECT_EQ(DataLoader::Bool(j, "b", h, ""), std::nullopt);
    EXPECT_EQ(DataLoader::String(j, "s", h, ""), std::nullopt);
    EXPECT_EQ(h.skipped.size(), 5u);  // every refusal; an absent key is none
}

}  // namespace
}  // namespace tv
