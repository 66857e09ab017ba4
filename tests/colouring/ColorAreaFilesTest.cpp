// The area file and the painting-order file: their bytes, and how much of a file that does
// not fit the view is still used.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "colouring/ColorAreaFiles.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/StateFile.h"
#include "engine/io/StateFileQueue.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using Area = ColorAreaFiles::Area;

// Each test gets a folder of its own and a cleared SaveStatus. That status is shared by the whole
// process, so it is reset before and after, or a failed save in one test could show in the next.
class ColorAreaFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps two runs on one machine from sharing a folder, which matters
        // because some tests look through everything in it.
        dir_ = fs::temp_directory_path() / ("tovanel-ca-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        SaveStatus::Global().Reset();
    }
    void TearDown() override {
        // Takes the set-aside files along too. The queues are locals of the test bodies, so none
        // is left to write here by the time the folder goes.
        fs::remove_all(dir_);
        SaveStatus::Global().Reset();
    }
    fs::path dir_;
};

TEST_F(ColorAreaFilesTest, FilesAreWrittenByteForByteAsDocumented) {
    EXPECT_EQ(ColorAreaFiles::AreaFile("/data", "Pic3Owl").string(), "/data/CA_Pic3Owl.xml");
    EXPECT_EQ(ColorAreaFiles::OrderFile("/data", "Pic3Owl").string(), "/data/ColorizeOrder_Pic3Owl.xml");
    // An area's index is its place in the vector, not something the caller gives: {12, true}
    // stands third and so comes out as index 2, colorIndex 12, manColored 1.
    EXPECT_EQ(ColorAreaFiles::AreaXml({{3, true}, {0, false}, {12, true}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ColorAreas>\n"
              "  <CAList>\n"
              "    <ColorArea index=\"0\" colorIndex=\"3\" manColored=\"1\" />\n"
              "    <ColorArea index=\"1\" colorIndex=\"0\" manColored=\"0\" />\n"
              "    <ColorArea index=\"2\" colorIndex=\"12\" manColored=\"1\" />\n"
              "  </CAList>\n"
              "</ColorAreas>\n");
    // The ids are deliberately unsorted, since the order is what the file records: 7, 2, 10 must
    // not become 2, 7, 10.
    EXPECT_EQ(ColorAreaFiles::OrderXml({7, 2, 10}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<IDsOrder>\n"
              "  <id>7</id>\n"
              "  <id>2</id>\n"
              "  <id>10</id>\n"
              "</IDsOrder>\n");
}

// Each case offers one entry to a view of three areas. Only area 1, unpainted and of colour 4, can
// be changed by it: index 3 is already past the end, and colour 5 no longer matches.
TEST_F(ColorAreaFilesTest, OnlyEntriesThatFitTheViewPaintAndNoneUnpaints) {
    const struct {
        const char* what;
        const char* entry;
        bool painted;
    } cases[] = {
        {"painted with the area's colour", R"(<ColorArea index="1" colorIndex="4" manColored="1"/>)", true},
        {"attributes read by position, not by name", R"(<ColorArea a="1" b="4" c="1"/>)", true},
        {"another colour: the picture changed since",
         R"(<ColorArea index="1" colorIndex="5" manColored="1"/>)", false},
        {"not painted", R"(<ColorArea index="1" colorIndex="4" manColored="0"/>)", false},
        {"a flag that is not 1", R"(<ColorArea index="1" colorIndex="4" manColored="2"/>)", false},
        {"past the view's areas", R"(<ColorArea index="3" colorIndex="4" manColored="1"/>)", false},
        {"a position that is not a number", R"(<ColorArea index="one" colorIndex="4" manColored="1"/>)",
         false},
        {"an attribute missing", R"(<ColorArea index="1" colorIndex="4"/>)", false},
    };
    for (const auto& c : cases) {
        // Built anew for each case because applying a text changes the vector in place. Area 0
        // starts painted and is not named in the text; area 2 starts unpainted and would show a
        // paint that landed on the wrong area.
        std::vector<Area> areas{{0, true}, {4, false}, {2, false}};
        const std::string text = std::string("<ColorAreas><CAList>") + c.entry + "</CAList></ColorAreas>";
        // An entry that does not fit is skipped without failing the document, so the result is
        // true even when nothing was painted.
        ASSERT_TRUE(ColorAreaFiles::ApplyAreaXml(text, areas)) << c.what;
        EXPECT_EQ(areas[1].manuallyColored, c.painted) << c.what;
        EXPECT_TRUE(areas[0].manuallyColored) << c.what << ": loading never clears a paint";
        EXPECT_FALSE(areas[2].manuallyColored) << c.what;
    }
}

TEST_F(ColorAreaFilesTest, OrderKeepsItsIdsInOrderAndSkipsWhatIsNoNumber) {
    // The 9 is there beforehand to show that ids are appended, not replaced. Of the four in the
    // text, " 1 " counts in spite of its spaces and "x" is dropped, which leaves 9, 3, 1, 12.
    std::vector<int> ids{9};
    ASSERT_TRUE(ColorAreaFiles::ApplyOrderXml(
        "<IDsOrder><id>3</id><id> 1 </id><id>x</id><id>12</id></IDsOrder>", ids));
    EXPECT_EQ(ids, (std::vector<int>{9, 3, 1, 12}));
}

TEST_F(ColorAreaFilesTest, MissingBrokenAndUnreadableFiles) {
    // Colour 1 matches the entry in the cut-off file below, so a loader that used the part before
    // the break would paint this area and be noticed.
    std::vector<Area> areas{{1, false}};
    std::vector<int> ids;
    EXPECT_EQ(ColorAreaFiles::LoadAreaFile(dir_ / "CA_X.xml", areas), ColorAreaFiles::Read::Missing);
    EXPECT_EQ(ColorAreaFiles::LoadOrderFile(dir_ / "ColorizeOrder_X.xml", ids),
              ColorAreaFiles::Read::Missing);
    // Not XML: set aside, nothing taken from it.
    ASSERT_TRUE(Files::Write(
        dir_ / "CA_X.xml",
        std::string("<ColorAreas><CAList><ColorArea index=\"0\" colorIndex=\"1\" manColored=\"1\"")));
    EXPECT_EQ(ColorAreaFiles::LoadAreaFile(dir_ / "CA_X.xml", areas), ColorAreaFiles::Read::Malformed);
    EXPECT_FALSE(areas[0].manuallyColored);
    EXPECT_FALSE(fs::exists(dir_ / "CA_X.xml"));
    bool aside = false;
    // What follows "malformed-" in the name is not fixed here, so the folder is searched for the
    // beginning of the name.
    for (const auto& f : fs::directory_iterator(dir_))
        aside = aside || f.path().filename().string().starts_with("CA_X.xml.malformed-");
    EXPECT_TRUE(aside);
    // Another document kind is no order file either.
    ASSERT_TRUE(Files::Write(dir_ / "ColorizeOrder_X.xml", std::string("<ColorAreas/>")));
    // This text is well-formed XML, but its root is not IDsOrder, and that alone makes it
    // malformed for this loader.
    EXPECT_EQ(ColorAreaFiles::LoadOrderFile(dir_ / "ColorizeOrder_X.xml", ids),
              ColorAreaFiles::Read::Malformed);
    EXPECT_TRUE(ids.empty());
    // A folder where the file belongs is no file: set aside, read as missing.
    fs::create_directories(dir_ / "CA_Y.xml");
    EXPECT_EQ(ColorAreaFiles::LoadAreaFile(dir_ / "CA_Y.xml", areas), ColorAreaFiles::Read::Missing);
}

TEST_F(ColorAreaFilesTest, BackgroundSavesLandInOrderWithTheNewestText) {
    const fs::path a = dir_ / "CA_A.xml", b = dir_ / "ColorizeOrder_A.xml";
    // The number Enqueue gave the newest text; after the flush written() must have reached it.
    uint64_t last = 0;
    {
        StateFileQueue q;
        for (int i = 0; i < 50; ++i) {
            // The last pass has i = 49, which is odd, so the newest area text is painted while the
            // one before it is not. The order text grows to 50 ids. An older text left on disk
            // would therefore show in either file.
            q.Enqueue(a, ColorAreaFiles::AreaXml({{0, i % 2 == 1}}));
            last = q.Enqueue(b, ColorAreaFiles::OrderXml(std::vector<int>(static_cast<size_t>(i + 1), 1)));
        }
        q.Flush();
        EXPECT_EQ(q.written(), last);
        EXPECT_EQ(q.pending(), 0u);
    }
    // Starts unpainted because loading never clears a paint: had it started painted, a stale file
    // would go unnoticed.
    std::vector<Area> areas{{0, false}};
    std::vector<int> ids;
    ASSERT_EQ(ColorAreaFiles::LoadAreaFile(a, areas), ColorAreaFiles::Read::Read);
    ASSERT_EQ(ColorAreaFiles::LoadOrderFile(b, ids), ColorAreaFiles::Read::Read);
    EXPECT_TRUE(areas[0].manuallyColored) << "the 50th text was the last one written";
    EXPECT_EQ(ids.size(), 50u);
    // Nothing of a write is left beside the files.
    for (const auto& f : fs::directory_iterator(dir_))
        EXPECT_FALSE(f.path().filename().string().starts_with("."));
}

TEST_F(ColorAreaFilesTest, AFileSavedAgainWaitsBehindWhatWasSavedBeforeIt) {
    // The area file and the order file go out after every paint. Saved again while its
    // earlier text still waits, a file takes its newest place in line: the order file of a
    // paint never lands ahead of the area file it follows.
    const fs::path area = dir_ / "CA_A.xml", order = dir_ / "ColorizeOrder_A.xml";
    StateFileQueue q;
    // Held before the first Enqueue, so no text can be written before the line is looked at and
    // the result does not hang on timing.
    q.Hold(true);
    q.Enqueue(order, ColorAreaFiles::OrderXml({1}));
    q.Enqueue(area, ColorAreaFiles::AreaXml({{0, true}, {1, false}}));
    q.Enqueue(order, ColorAreaFiles::OrderXml({1, 2}));
    // Three saves leave two places. The order file came first, but its second text moved it behind
    // the area file.
    EXPECT_EQ(q.queued(), (std::vector<fs::path>{area, order}));
    q.Hold(false);
    q.Flush();
    std::vector<int> ids;
    ASSERT_EQ(ColorAreaFiles::LoadOrderFile(order, ids), ColorAreaFiles::Read::Read);
    // Loaded into an empty list, so these are exactly the ids in the file: the newer text replaced
    // {1} and was not added to it.
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tv
