/*
 * Checks how the JSON text of a picture view becomes a PictureViewTemplate: the change from
 * drawing coordinates to local ones, the fallback for a bad zoom limit, and the refusal of
 * malformed input with a telling message. One valid view serves as the base, and the tests make
 * their variants by replacing pieces of its text. Two smaller tests cover the paths and names
 * built for picture resources and the reset of the static tuning values.
 */
#include <gtest/gtest.h>

#include "colouring/ColoringTestManager.h"
#include "colouring/PictureResources.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/io/Paths.h"

namespace tv {
namespace {

// A 200 x 100 view with one area: a 40 x 20 rectangle whose top-left corner is at (10, 30).
constexpr const char* kView = R"({
  "name": "PicT", "picture": "T", "width": 200, "height": 100, "maxScale": [4, 4, 1],
  "outlineColor": "#102030FF", "colors": ["#FF0000FF", "#00FF00FF"],
  "atlasPages": [{"fileName": "PicT_page0", "width": 64, "height": 32}],
  "colorAreas": [{"name": "a", "mySpriteName": "T_a", "colorInd": 1, "rect": [10, 30, 40, 20], "page": 0,
                  "atlasRect": [2, 4, 40, 20], "numberPosition": [30, 40], "numberSize": 12.5,
                  "collider": [[10, 30, 50, 30, 50, 50, 10, 50]]}],
  "simpleAreas": [{"fileName": "t_outline", "rect": [0, 0, 200, 100]}],
  "myOutlineTag": "t_outline"
})";

// For this 200 x 100 view, local x is x - 100 and local y is 50 - y. The number at (30, 40)
// therefore lands at (-70, 10).
TEST(PictureViewTemplateTest, PositionsComeInTheViewsLocalSpace) {
    std::string err;
    const std::optional<PictureViewTemplate> t = PictureViewTemplate::Parse(kView, &err);
    ASSERT_TRUE(t) << err;
    EXPECT_EQ(t->name, "PicT");
    EXPECT_EQ(t->maxScale, Vec3(4, 4, 1));
    ASSERT_EQ(t->colorAreas.size(), 1u);
    const auto& a = t->colorAreas[0];
    EXPECT_EQ(a.colorInd, 1);
    // Drawing (10, 30)-(50, 50), y down from the top-left, is local (-90, 20)-(-50, 0), y up from the centre.
    EXPECT_FLOAT_EQ(a.rect.x, -90);
    // The y of a Rect is its lower edge once y points up. The drawing's bottom edge is 30 + 20 =
    // 50, which gives 50 - 50 = 0; the top edge would give 20.
    EXPECT_FLOAT_EQ(a.rect.y, 0);
    EXPECT_FLOAT_EQ(a.rect.width, 40);
    EXPECT_FLOAT_EQ(a.rect.height, 20);
    EXPECT_FLOAT_EQ(a.numberPosition.x, -70);
    EXPECT_FLOAT_EQ(a.numberPosition.y, 10);
    ASSERT_EQ(a.collider.size(), 1u);
    // The shoelace sum is twice the signed area, positive for counter-clockwise points. Kept in
    // the order of the JSON, the converted corners would sum to -1600 and give -800, so Parse has
    // to turn the order round as well as flip y.
    float area = 0;
    const auto& q = a.collider[0];
    for (size_t i = 0; i < q.size(); ++i) area += Vec2::Cross(q[i], q[(i + 1) % q.size()]);
    EXPECT_NEAR(area / 2, 800, 1e-3) << "counter-clockwise once y points up";
    // The area's part of its page, from the bottom-left of the page.
    const Rect uv = t->UvRect(a);
    // The atlas rectangle is measured from the top of a 64 x 32 page, texture coordinates from the
    // bottom. Its lower edge is at 4 + 20 = 24, so v starts at 1 - 24/32 = 0.25.
    EXPECT_FLOAT_EQ(uv.x, 2.0f / 64);
    EXPECT_FLOAT_EQ(uv.y, 1.0f - 24.0f / 32);
    EXPECT_FLOAT_EQ(uv.width, 40.0f / 64);
    EXPECT_FLOAT_EQ(uv.height, 20.0f / 32);
    // The two conversions must undo each other; the point is compared as a whole, not through the
    // number field of an area.
    EXPECT_EQ(t->ToDrawing(t->ToLocal({12, 34})), Vec2(12, 34));

    // The 9 is the length of the replaced text "[4, 4, 1]". Both the zero and the negative limit
    // must become 3.5, while the third value stays 1.
    std::string noZoom = kView;
    noZoom.replace(noZoom.find("[4, 4, 1]"), 9, "[0, -2, 1]");
    const std::optional<PictureViewTemplate> z = PictureViewTemplate::Parse(noZoom);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->maxScale, Vec3(3.5f, 3.5f, 1)) << "a zoom limit that is not positive falls back";
}

TEST(PictureViewTemplateTest, MalformedViewsAreRefused) {
    const std::string good = kView;
    // Each call edits a fresh copy, so a row carries only its own fault. The first match is the
    // one replaced, and the check reports a pattern that no longer occurs in the base view, for
    // instance after its spacing was changed.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The base view has two colours and one page, so colour index 2 is the first one out of range.
    // The value 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid index or width,
    // so the range has to be checked before narrowing. Likewise 1e39 is beyond the largest float,
    // about 3.4e38.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {with("\"width\": 200", "\"width\": -1"), "no size"},
        {with("\"#00FF00FF\"", "\"greenish\""), "bad colour"},
        {with("\"colorInd\": 1", "\"colorInd\": 2"), "no colour of the list"},
        {with("\"page\": 0", "\"page\": 3"), "missing page"},
        {with("[[10, 30, 50, 30, 50, 50, 10, 50]]", "[[10, 30, 50, 30]]"), "3 to 8 points"},
        {with("\"numberSize\": 12.5", "\"numberSize\": \"big\""), "incomplete"},
        // Members left out or of another type are refused, never looked up blindly.
        {"{}", "no name or size"},
        {with("\"colors\"", "\"colours\""), "no colours"},
        {with("\"atlasPages\": [{", "\"atlasPages\": [7, {"), "bad atlas page"},
        {with("\"picture\": \"T\"", "\"picture\": 5"), "picture is not a text"},
        {with("\"name\": \"a\"", "\"name\": 7"), "name is not a text"},
        {with("\"myOutlineTag\": \"t_outline\"", "\"myOutlineTag\": []"), "myOutlineTag is not a text"},
        // Numbers that do not fit: a float, an int, the list they index.
        {with("\"width\": 200", "\"width\": 1e300"), "no name or size"},
        {with("\"numberSize\": 12.5", "\"numberSize\": 1e39"), "incomplete"},
        {with("\"colorInd\": 1", "\"colorInd\": 4294967297"), "no colour of the list"},
        {with("\"page\": 0", "\"page\": -2"), "missing page"},
        {with("\"width\": 64", "\"width\": 4294967297"), "bad atlas page"},
    };
    // Checking the message as well as the refusal shows that the row failed for its own reason and
    // not for another one met earlier.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(PictureViewTemplate::Parse(c.text, &err)) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST(PictureViewTemplateTest, ViewsAreFoundByPlainNameOnly) {
    Paths paths;
    paths.SetGeneratedDir("/built");
    EXPECT_EQ(PictureResources::ViewTemplateFile(paths, "Pic3Owl"),
              std::filesystem::path("/built/ColPicUI/Pic3Owl.json"));
    // Joined to the folder, this name would lead to /built/secrets.json, outside ColPicUI. Such a
    // name and the empty one yield no path at all.
    EXPECT_FALSE(PictureResources::ViewTemplateFile(paths, "../secrets"));
    EXPECT_FALSE(PictureResources::ViewTemplateFile(paths, ""));
    EXPECT_EQ(PictureResources::ImageFolder(3, "Owl"), "images_colorizer/3Owl/");
    EXPECT_EQ(PictureResources::ArchiveFileName("Owl"), "OwlTexAndr.unity3d");
}

TEST(ColoringTestManagerTest, TheGamePlaysOnTheInitialTuning) {
    // The values are static and shared by the whole process. Three are spoiled first, so the reset
    // has to write them for the checks to pass, and it also leaves the initial tuning for tests
    // that run later.
    ColoringTestManager::totalSlowColorTime = 9;
    ColoringTestManager::colorizingMethod = 1;
    ColoringTestManager::sensitivity = 5;
    ColoringTestManager::ResetTuning();
    EXPECT_FLOAT_EQ(ColoringTestManager::totalSlowColorTime, 3.2f);
    EXPECT_FLOAT_EQ(ColoringTestManager::maxSlowColPause, 0.2f);
    EXPECT_FLOAT_EQ(ColoringTestManager::slowColOnePieceTime, 0.5f);
    EXPECT_FLOAT_EQ(ColoringTestManager::colorManualTime, 0.5f);
    EXPECT_EQ(ColoringTestManager::colorizingMethod, 3);
    EXPECT_EQ(ColoringTestManager::sensitivity, 50);
    EXPECT_FLOAT_EQ(ColoringTestManager::AutoCastClickSizePerc(), 0.1f);
    EXPECT_EQ(ColoringTestManager::totalSlowColorTimePPS, "SlowColT");
    EXPECT_EQ(ColoringTestManager::lastSensSliderPPS, "lastSliderSensit");
    EXPECT_EQ(ColoringTestManager::firstLaunchWasPPS, "firstLaunchColTest");
}

}  // namespace
}  // namespace tv
