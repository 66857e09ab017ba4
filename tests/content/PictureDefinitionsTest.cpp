/*
 * Checks the picture definitions that ship with the game, and that broken ones are turned down.
 * The first two tests load the whole default folder: one looks at structure and at how targets
 * grow from picture to picture, the other at whether colours can be told apart and numbers read on
 * them. The last writes faulty JSON to a scratch folder and expects a null result for each text.
 * Failures carry the picture's name or the case's label, so a bad definition can be found from the
 * test output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/ColorDifference.h"
#include "engine/io/Paths.h"
#include "host/TestHost.h"
#include "session/GameSceneTuning.h"

namespace tv {
namespace {

TEST(PictureDefinitionsTest, AuthoredPicturesAreCompleteAndRampUp) {
    test::TestHost host;
    const auto pics = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_GE(pics.size(), 7u);
    EXPECT_EQ(pics[0]->name, "Tutorial");
    std::set<std::string> names;
    // Opening target of the latest picture that used each target type, carried from one picture to
    // the next.
    std::map<GameTargetType, float> lastFirstTarget;
    for (size_t p = 0; p < pics.size(); ++p) {
        const Colorizer& c = *pics[p];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.myIndex, static_cast<int>(p));
        // insert reports false in second when the name is already present, so duplicates fail
        // here.
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_FALSE(c.uiMyPicPrefName.empty() || c.myOutlinePicName.empty() || c.myColoredPicName.empty());
        // The tutorial picture has a few colours; the others a palette of 8 to 16.
        EXPECT_GE(c.colorInds.size(), p == 0 ? 3u : 8u);
        EXPECT_LE(c.colorInds.size(), p == 0 ? 4u : 16u);
        EXPECT_GE(c.stages.size(), 3u);
        EXPECT_LE(c.stages.size(), 5u);
        for (size_t k = 0; k < c.colorInds.size(); ++k) {
            EXPECT_EQ(c.colorInds[k].index, static_cast<int>(k));
            EXPECT_FALSE(c.colorInds[k].done);
        }
        // The stages divide the colour list in order and use every colour.
        int next = 0;
        // emplace leaves an existing entry alone, so a type used by several stages keeps its first
        // target: Score 10 followed by Score 20 records 10.
        std::map<GameTargetType, float> firstOfType;
        for (const ColorizerStage& s : c.stages) {
            ASSERT_FALSE(s.indexes.empty());
            // The counter runs on across stages: {0, 1} then {2, 3} passes, while a skipped,
            // repeated or reordered index fails.
            for (int i : s.indexes) EXPECT_EQ(i, next++);
            EXPECT_GT(s.gameTarget, 0);
            firstOfType.emplace(s.gameTargetType, s.gameTarget);
        }
        EXPECT_EQ(next, static_cast<int>(c.colorInds.size()));
        // A later picture never asks less than an earlier one for the same kind of target.
        for (auto [type, target] : firstOfType) {
            // The first picture to use a type has nothing to be compared with. Equal targets are
            // allowed.
            if (lastFirstTarget.count(type)) EXPECT_GE(target, lastFirstTarget[type]);
            lastFirstTarget[type] = target;
        }
    }
}

// Colours are told apart by eye (CIEDE2000, 10 and more) and their numbers read on them.
TEST(PictureDefinitionsTest, ColoursOfOnePictureAreFarApartAndTheirNumbersRead) {
    test::TestHost host;
    const auto pics = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
    const GameSceneTuning tuning = GameSceneTuning::Load(GameSceneTuning::DefaultFile(host.paths().AssetDir()));
    ASSERT_FALSE(pics.empty());
    for (const auto& pic : pics) {
        SCOPED_TRACE(pic->name);
        std::vector<Color> colours;
        for (const ColorIndex& c : pic->colorInds) colours.push_back(c.color);
        // Each close pair is reported as a failure of its own, so one run lists them all. Colours
        // are numbered from 1 in the message.
        for (const ColorDifference::ClosePair& p : ColorDifference::PairsCloserThan(colours, 10))
            ADD_FAILURE() << "colours " << p.first + 1 << " (" << HtmlColor::ToHexRGBA(colours[p.first]) << ") and "
                          << p.second + 1 << " (" << HtmlColor::ToHexRGBA(colours[p.second])
                          << ") are only dE " << p.deltaE << " apart";
        for (Color c : colours) {
            // The ink is picked from the two in the tuning file, so changing either of those can
            // fail this test without any picture being edited.
            const Color ink = ColorDifference::ReadableInk(c, tuning.colorNumbers.lightInk, tuning.colorNumbers.darkInk);
            EXPECT_GE(ColorDifference::ContrastRatio(c, ink), 4.0) << HtmlColor::ToHexRGBA(c);
        }
    }
}

// A stage's "colors" is a count taken from the picture's list, so the counts together must fit
// that list. In the last case one of two colours is used, then 2147483647 more are asked for;
// adding the two in a 32-bit int would overflow, so a plain sum cannot be relied on to catch it.
TEST(PictureDefinitionsTest, BadDefinitionsAreRefused) {
    test::TestHost host;
    const auto dir = host.dataDir();
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not json", "{"},
        {"no name", R"({"colors":["#FF0000FF"],"stages":[{"target":"Distance","value":10,"colors":1}]})"},
        {"bad colour",
         R"({"name":"A","colors":["red-ish"],"stages":[{"target":"Distance","value":10,"colors":1}]})"},
        {"unknown target",
         R"({"name":"A","colors":["#FF0000FF"],"stages":[{"target":"Height","value":10,"colors":1}]})"},
        {"too many colours asked",
         R"({"name":"A","colors":["#FF0000FF"],"stages":[{"target":"Score","value":10,"colors":2}]})"},
        // Refused before anything is sized by the count.
        {"two billion colours asked",
         R"({"name":"A","colors":["#FF0000FF"],"stages":[{"target":"Score","value":10,"colors":2000000000}]})"},
        {"more colours asked over the stages",
         R"({"name":"A","colors":["#FF0000FF","#00FF00FF"],"stages":[{"target":"Score","value":10,"colors":1},)"
         R"({"target":"Time","value":10,"colors":2147483647}]})"},
    };
    for (const auto& c : cases) {
        // The temporary stream truncates the previous case's text and closes at the end of the
        // statement, so the whole file is on disk before it is loaded.
        std::ofstream(dir / "def.json") << c.text;
        EXPECT_EQ(PictureDefinitions::LoadOne(dir / "def.json", 1), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace tv
