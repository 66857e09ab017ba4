// Malformed authored data: every loader keeps what it can, logs what it skips and never
// throws, neither while loading nor when what it loaded is built during play.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "colouring/Colorizer.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "host/TestHost.h"
#include "playfield/catalogue/Levels.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "session/GameSceneTuning.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Counts the objects below t, not t itself: two children, one with a child of its own, give 2 + 0
// + 1 = 3. The test of malformed set items uses it to bound how much a build may create.
size_t Descendants(const Transform* t) {
    size_t n = t->childCount();
    for (size_t i = 0; i < t->childCount(); ++i) n += Descendants(t->GetChild(i));
    return n;
}

class DataFilesTest : public ::testing::Test {
protected:
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. Cases that
    // pass the same name share one file, so each must load it before the next one writes.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path p = host.dataDir() / name;
        EXPECT_TRUE(Files::Write(p, text));
        return p;
    }
    test::TestHost host;
};

TEST_F(DataFilesTest, MalformedTuningValuesKeepTheirDefaults) {
    // Expected values come from a default-built object instead of literals, so changing a default
    // does not break the cases that compare with it.
    const GameSceneTuning d;
    using Check = std::function<bool(const GameSceneTuning&)>;
    // The texts go wrong in different ways: a wrong type, a fraction for maxHealth, a number out
    // of range, an empty list, an unknown word. In the colors case one bad entry makes the whole
    // list fall back to the default, although the other entry is well formed.
    const struct {
        const char* text;
        Check keptDefault;
    } cases[] = {
        {R"({"ball": {"velocity": -3}})", [&](auto& t) { return t.ball.velocity == d.ball.velocity; }},
        {R"({"ball": {"velocity": "fast"}})", [&](auto& t) { return t.ball.velocity == d.ball.velocity; }},
        {R"({"ball": {"maxHealth": 2.5}})", [&](auto& t) { return t.ball.maxHealth == d.ball.maxHealth; }},
        {R"({"ball": {"stepToColor": 0}})",
         [&](auto& t) { return t.ball.stepToColor == d.ball.stepToColor; }},
        {R"({"ghosts": {"poolSize": 100000000}})",
         [&](auto& t) { return t.ghosts.poolSize == d.ghosts.poolSize; }},
        {R"({"camera": {"orthographicSize": 0}})",
         [&](auto& t) { return t.camera.orthographicSize == d.camera.orthographicSize; }},
        {R"({"camera": {"background": [2, 0, 0]}})",
         [&](auto& t) { return t.camera.background == d.camera.background; }},
        {R"({"time": {"slowedTimeScale": -1}})",
         [&](auto& t) { return t.time.slowedTimeScale == d.time.slowedTimeScale; }},
        {R"({"ball": {"colors": [[1, 0, 0, 1], "red"]}})",
         [&](auto& t) { return t.ball.colors == d.ball.colors; }},
        {R"({"ball": {"sprites": []}})", [&](auto& t) { return t.ball.sprites == d.ball.sprites; }},
        {R"({"drawer": {"lineDrawMode": "Zigzag"}})", [&](auto& t) { return !t.drawer.oneOne; }},
        {R"({"autoplay": {"dragFrames": -2}})",
         [&](auto& t) { return t.autoplay.dragFrames == d.autoplay.dragFrames; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameSceneTuning t;
        // If Load threw, t would still hold its defaults and pass the check below, so only this
        // expectation would report it.
        EXPECT_NO_THROW(t = GameSceneTuning::Load(Write("tuning.json", c.text)));
        EXPECT_TRUE(c.keptDefault(t));
    }
    // A good value beside a bad one is still read.
    const GameSceneTuning t =
        GameSceneTuning::Load(Write("tuning.json", R"({"ball": {"velocity": "x", "startY": -3}})"));
    // -3 is accepted for startY although the same number is refused for velocity: the limits
    // belong to the key.
    EXPECT_FLOAT_EQ(t.ball.startY, -3);
}

TEST_F(DataFilesTest, MalformedDifficultyLevelsLoseOnlyTheirBadEntries) {
    // nlohmann turns a brace list into an object when each entry is a pair starting with a string,
    // and into an array otherwise. The extra braces around a single type and percentage therefore
    // make an array of one object.
    const json good = {{"minDistance", 40},
                       {"percentageOfGood", 60},
                       {"obstacleTypesPercentages", {{{"type", "Dif1Regular"}, {"percentage", 100}}}}};
    // An unusable entry is dropped, and a level left without entries goes with it. The unknown
    // type leaves its neighbour of 50, so that level survives although it no longer adds up to
    // 100; the lone entry of -20 leaves nothing, so that level is lost. A bad minDistance or
    // percentageOfGood costs no entry and falls back to the default.
    const struct {
        const char* what;
        json level;
        size_t levels;  // usable levels in the file: the good one plus this one when it survives
        // Given only where the level is expected to survive, because the check is handed the
        // second level of the loaded file.
        std::function<bool(const Level&)> check = nullptr;
    } cases[] = {
        {"unknown set type",
         {{"obstacleTypesPercentages",
           {{{"type", "Dif9Regular"}, {"percentage", 50}}, {{"type", "Nothing"}, {"percentage", 50}}}}},
         2,
         [](const Level& l) { return l.obstacleTypesPercentages.size() == 1; }},
        {"percentage as text",
         {{"obstacleTypesPercentages",
           {{{"type", "Nothing"}, {"percentage", "50"}}, {{"type", "Dif2Regular"}, {"percentage", 50}}}}},
         2,
         [](const Level& l) { return l.obstacleTypesPercentages.size() == 1; }},
        {"entry that is no object",
         {{"obstacleTypesPercentages", {7, {{"type", "Nothing"}, {"percentage", 100}}}}},
         2},
        {"minDistance as text",
         {{"minDistance", "far"}, {"obstacleTypesPercentages", {{{"type", "Nothing"}, {"percentage", 100}}}}},
         2,
         [](const Level& l) { return l.minDistance == Level{}.minDistance; }},
        {"good share out of range",
         {{"percentageOfGood", 250},
          {"obstacleTypesPercentages", {{{"type", "Nothing"}, {"percentage", 100}}}}},
         2,
         [](const Level& l) { return l.percentageOfGood == Level{}.percentageOfGood; }},
        {"negative percentage",
         {{"obstacleTypesPercentages", {{{"type", "Nothing"}, {"percentage", -20}}}}},
         1},
        {"a level that is a number", 5, 1},
        {"no set types at all", {{"minDistance", 10}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json file = {{"difficultyLevels", {good, c.level}}};
        std::optional<LevelsContainer> loaded;
        EXPECT_NO_THROW(loaded = Levels::LoadFromFile(Write("levels.json", file.dump())));
        ASSERT_TRUE(loaded.has_value());
        // Has to stop the test on a mismatch, since the lines below index into the vector.
        ASSERT_EQ(loaded->difficultyLevels.size(), c.levels);
        EXPECT_FLOAT_EQ(loaded->difficultyLevels[0].minDistance, 40);
        if (c.check) EXPECT_TRUE(c.check(loaded->difficultyLevels[1]));
    }
}

// A set with one good item and one malformed one: the malformed item (or its bad key)
// is left out at load, and building the set during play neither throws nor runs away.
TEST_F(DataFilesTest, MalformedSetItemsAreCheckedAtLoadNotWhenBuilt) {
    const json star = {{"kind", "star"}, {"x", 0}, {"y", 0}};
    const json points = json::array({json::array({0, 0}), json::array({1, 0})});
    // Some items are well formed but ask for far too much: pixels of 2000 by 3 would be 6000
    // squares, and the wave would hold 5000 things. The others have a wrong type, a value out of
    // range or a missing key.
    const struct {
        const char* what;
        json item;
    } cases[] = {
        {"flag as a number", {{"kind", "star"}, {"x", 1}, {"bad", 1}}},
        {"stars flag as text", {{"kind", "stars"}, {"points", points}, {"bad", "yes"}}},
        {"wave of a thing named by a number", {{"kind", "wave"}, {"thing", 5}}},
        {"wave of five thousand", {{"kind", "wave"}, {"count", 5000}, {"spacing", 0.001}}},
        {"pixels by the thousand", {{"kind", "pixels"}, {"cols", 2000}, {"rows", 3}}},
        {"pixels that flicker maybe", {{"kind", "pixels"}, {"flicker", "maybe"}}},
        {"points lerping by a number",
         {{"kind", "points"}, {"points", points}, {"other", points}, {"lerp", 3}}},
        {"points with a trigger of text",
         {{"kind", "points"}, {"points", points}, {"other", points}, {"trigger", {"a", 1, 1}}}},
        {"points gathering at text",
         {{"kind", "points"}, {"points", points}, {"other", points}, {"gather", "here"}}},
        {"wall of negative width", {{"kind", "wall"}, {"w", -1}, {"h", 0.3}}},
        {"spike far out of the field", {{"kind", "spike"}, {"x", 1e30}}},
        {"unknown kind", {{"kind", "dragon"}}},
        {"no kind", {{"x", 1}}},
        {"points without a shape", {{"kind", "points"}, {"points", points}}},
    };
    const std::filesystem::path folder = host.dataDir() / "obstacles";
    ASSERT_TRUE(Files::CreateFolder(folder));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json set = {{"name", "s"},
                          {"type", "Dif1Regular"},
                          {"use", "MoreGood"},
                          {"height", 3},
                          {"items", {star, c.item}}};
        // Both files keep their names from case to case, so each case replaces the previous set
        // before it loads.
        ASSERT_TRUE(Files::Write(folder / "sets.json", json({{"sets", {set}}}).dump()));
        ASSERT_TRUE(
            Files::Write(folder / "catalogue.json", R"({"files": ["sets.json"], "allGoodThings": ["s"]})"));
        host.scene().BeginBuild();
        auto* lists = host.scene().CreateGameObject("lists")->AddComponent<ObstacleSetsLists>();
        host.scene().EndBuild();
        ObstacleCatalogue::Result r;
        EXPECT_NO_THROW(r = ObstacleCatalogue::LoadInto(*lists, folder));
        // Two results are wanted together: the problem is reported, and the set is still there
        // under its name.
        EXPECT_FALSE(r.errors.empty());
        ASSERT_EQ(r.sets.count("s"), 1u);
        GameObject* go = nullptr;
        // operator[] would insert an empty entry for a missing name, which the ASSERT on the count
        // above rules out. The set is built only here, after loading, so a bad value that got past
        // the load would show up now.
        EXPECT_NO_THROW(go = host.scene().Instantiate(r.sets["s"]->build));
        ASSERT_NE(go, nullptr);
        EXPECT_LT(Descendants(go->transform()), 200u);
        // The cases share one scene, so each gives up its set and its lists object and steps the
        // host before the next begins.
        Destroy(go);
        Destroy(lists->gameObject());
        host.Step();
    }
}

TEST_F(DataFilesTest, MalformedPictureDefinitionsAreRefusedWithoutThrowing) {
    // A valid stage and a valid colour list, kept as text to be joined into the definitions. In
    // the first case they surround the number 5 given as name, so the name is the only thing wrong
    // there.
    const char* stage = R"({"target":"Distance","value":10,"colors":1})";
    const std::string colours = R"("colors":["#FF0000FF","#00FF00FF"])";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"name is a number", R"({"name":5,)" + colours + R"(,"stages":[)" + stage + "]}"},
        {"colour count as text",
         R"({"name":"A",)" + colours + R"(,"stages":[{"target":"Distance","value":10,"colors":"1"}]})"},
        {"target as a number",
         R"({"name":"A",)" + colours + R"(,"stages":[{"target":0,"value":10,"colors":1}]})"},
        {"value as text",
         R"({"name":"A",)" + colours + R"(,"stages":[{"target":"Time","value":"10","colors":1}]})"},
        {"negative value",
         R"({"name":"A",)" + colours + R"(,"stages":[{"target":"Time","value":-5,"colors":1}]})"},
        {"an hour and more",
         R"({"name":"A",)" + colours + R"(,"stages":[{"target":"Time","value":99999,"colors":1}]})"},
        {"stage as a number", R"({"name":"A",)" + colours + R"(,"stages":[3]})"},
        {"colours as text", R"({"name":"A","colors":"red","stages":[)" + std::string(stage) + "]}"},
        {"image name as a number", R"({"name":"A","myOutlinePicName":3,)" + colours +
                                       R"(,"stages":[{"target":"Distance","value":10,"colors":"x"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Colorizer> pic;
        // Unlike tuning and levels, a picture is not mended value by value: one bad value and the
        // whole definition yields null. pic starts out null too, so a throw would be seen by this
        // expectation alone.
        EXPECT_NO_THROW(pic = PictureDefinitions::LoadOne(Write("def.json", c.text), 1));
        EXPECT_EQ(pic, nullptr);
    }
}

TEST_F(DataFilesTest, ABrokenPictureKeepsItsPlaceSoTheOthersKeepTheirNumbers) {
    const std::filesystem::path dir = host.dataDir() / "pictures";
    ASSERT_TRUE(Files::CreateFolder(dir));
    auto def = [](const std::string& name) {
        return R"({"name":")" + name +
               R"(","colors":["#FF0000FF"],"stages":[{"target":"Distance","value":10,"colors":1}]})";
    };
    ASSERT_TRUE(Files::Write(dir / "a.json", def("A")));
    ASSERT_TRUE(Files::Write(dir / "b.json", "{ broken"));
    ASSERT_TRUE(Files::Write(dir / "c.json", def("C")));
    // Only the first and fourth of the five entries can be loaded: the second is broken JSON, the
    // third is a number and the last points outside the folder.
    ASSERT_TRUE(Files::Write(dir / "pictures.json",
                             R"({"pictures": ["a.json", "b.json", 7, "c.json", "../x.json"]})"));
    const auto pics = PictureDefinitions::LoadAll(dir);
    ASSERT_EQ(pics.size(), 5u);
    for (size_t i = 0; i < pics.size(); ++i) EXPECT_EQ(pics[i]->myIndex, static_cast<int>(i));
    EXPECT_EQ(pics[0]->name, "A");
    // C is expected at 3, its place in the list; if unusable entries were dropped it would move up
    // to 1 and take another picture's number.
    EXPECT_EQ(pics[3]->name, "C");
    // The stand-ins are playable and keep their own state files.
    for (size_t i : {1u, 2u, 4u}) {
        EXPECT_NE(pics[i]->name, "A");
        EXPECT_NE(pics[i]->name, "C");
        // Stage 0 is asked for next, so a picture without stages has to end the test first.
        ASSERT_FALSE(pics[i]->stages.empty());
        EXPECT_FALSE(pics[i]->GetStageColorIndexes(0).empty());
    }
}

}  // namespace
}  // namespace tv
