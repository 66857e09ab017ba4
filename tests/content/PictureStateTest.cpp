/*
 * Saves a picture's progress to an XML file, reads it back, and checks the flags, copies, colour
 * parsing and list editing around it. The fixture points Colorizer's static folder at a fresh
 * temporary directory and builds a picture. Tests then save through that picture or plant text
 * with WriteState, and load into a picture that already has its colours and stages. Pictures from
 * MakePicture share one name and so one file, which lets one copy read what another saved. The
 * last two tests work in memory and need no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"
#include "engine/io/Files.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

/// A picture with three stages over six colours, saving into a fresh folder.
class PictureStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of one another's
        // folders, which the checks that count files rely on.
        dir = fs::temp_directory_path() / ("tovanel-picstate-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // The folder belongs to the class, not to one picture, so it also holds for the extra
        // pictures that tests create later.
        Colorizer::SetStateFolder(dir);
        pic = MakePicture();
    }
    void TearDown() override {
        // After this call a save has nowhere to go, so nothing can write into the directory
        // removed next.
        Colorizer::ClearSavedStates();
        fs::remove_all(dir);
    }
    static Colorizer MakePicture() {
        Colorizer c;
        c.name = "Owl";
        c.myIndex = 3;
        const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1},        {0, 0, 1, 1},
                                {1, 1, 0, 1}, {0.5f, 0.25f, 0, 1}, {0, 0, 0, 0.5f}};
        // Index and position are equal here. Loading depends on that, since a file entry is
        // applied where its index matches its position.
        for (int i = 0; i < 6; ++i) c.colorInds.emplace_back(i, colors[i], false, false);
        for (int s = 0; s < 3; ++s) {
            ColorizerStage st;
            // Stage s owns colours 2s and 2s + 1, so stage 1 holds 2 and 3, and the three stages
            // cover the six colours without overlap.
            st.indexes = {2 * s, 2 * s + 1};
            st.gameTargetType = static_cast<GameTargetType>(s);
            st.gameTarget = 50.0f + 10.0f * static_cast<float>(s);
            c.stages.push_back(st);
        }
        return c;
    }
    // A failed ASSERT in a helper leaves just the helper. The calling test goes on, and its later
    // checks then run against whatever file is there.
    void WriteState(const std::string& text) { ASSERT_TRUE(Files::Write(pic.StateFilePath(), text)); }
    // Names in the state folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        // A folder that cannot be listed counts as empty, so callers see a wrong count instead of
        // an exception.
        for (const std::string& n : Files::List(dir).value_or(std::vector<std::string>{}))
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    // An unreadable file gives an empty string, which then shows up as a mismatch in the caller.
    std::string ReadState() { return Files::ReadText(pic.StateFilePath()).value_or(""); }

    fs::path dir;
    Colorizer pic;
};

TEST_F(PictureStateTest, FileFormatByteForByte) {
    pic.stages[1].stagePassed = true;
    pic.colorInds[0].done = true;
    pic.colorInds[0].dropped = true;
    pic.colorInds[4].fullyUsed = true;
    pic.allTargetsCompleted = true;
    pic.SaveStateToXml();
    EXPECT_EQ(pic.StateFilePath(), dir / "Colorizer_Owl.xml");
    // Channels are rounded, not cut off: colour 4 has 0.5 * 255 = 127.5, written as 80, and 0.25 *
    // 255 = 63.75, written as 40. The flags were set on different entries so that each attribute
    // can be told from its neighbours.
    EXPECT_EQ(ReadState(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Colorizer name=\"Owl\" allTargets=\"1\" allColors=\"0\" totallyPainted=\"0\">\n"
              "  <StagesList>\n"
              "    <Stage targetReached=\"0\" />\n"
              "    <Stage targetReached=\"1\" />\n"
              "    <Stage targetReached=\"0\" />\n"
              "  </StagesList>\n"
              "  <CIList>\n"
              "    <ci index=\"0\" done=\"1\" fullUse=\"0\" dropped=\"1\" hexCol=\"FF0000FF\" />\n"
              "    <ci index=\"1\" done=\"0\" fullUse=\"0\" dropped=\"0\" hexCol=\"00FF00FF\" />\n"
              "    <ci index=\"2\" done=\"0\" fullUse=\"0\" dropped=\"0\" hexCol=\"0000FFFF\" />\n"
              "    <ci index=\"3\" done=\"0\" fullUse=\"0\" dropped=\"0\" hexCol=\"FFFF00FF\" />\n"
              "    <ci index=\"4\" done=\"0\" fullUse=\"1\" dropped=\"0\" hexCol=\"804000FF\" />\n"
              "    <ci index=\"5\" done=\"0\" fullUse=\"0\" dropped=\"0\" hexCol=\"00000080\" />\n"
              "  </CIList>\n"
              "</Colorizer>\n");
    // No temporary file is left beside it.
    EXPECT_EQ(Files::List(dir)->size(), 1u);
}

TEST_F(PictureStateTest, RoundTripRestoresEveryFlagButKeepsDefinitionColours) {
    // Each flag set on its own entry, so a mix-up between them shows.
    pic.colorInds[1].done = true;
    pic.colorInds[2].fullyUsed = true;
    pic.colorInds[3].dropped = true;
    pic.colorInds[5].done = pic.colorInds[5].fullyUsed = pic.colorInds[5].dropped = true;
    pic.stages[0].stagePassed = pic.stages[2].stagePassed = true;
    pic.allTargetsCompleted = true;
    pic.totallyPainted = true;
    // Just entries 1 and 5 are done, yet the flag is expected back as true, so saving may raise it
    // but must not lower it.
    pic.allColorsCompleted = true;
    pic.SaveStateToXml();

    // The file's colour differs from the definition: the definition wins.
    std::string text = ReadState();
    // The first match is entry 0's red. The new value has no "#", like the ones saving writes; a
    // value in "#" form is taken over, as entry 5 of the reordered list below shows.
    text.replace(text.find("FF0000FF"), 8, "123456FF");
    WriteState(text);

    Colorizer fresh = MakePicture();
    fresh.LoadStateFromXml();
    EXPECT_EQ(fresh.colorInds, pic.colorInds);
    for (size_t s = 0; s < 3; ++s) EXPECT_EQ(fresh.stages[s].stagePassed, pic.stages[s].stagePassed) << s;
    EXPECT_TRUE(fresh.allTargetsCompleted);
    EXPECT_TRUE(fresh.totallyPainted);
    EXPECT_TRUE(fresh.allColorsCompleted);
    EXPECT_EQ(fresh.colorInds[0].color, (Color{1, 0, 0, 1}));

    // And false flags come back false over a file that had them true.
    Colorizer cleared = MakePicture();
    // Both pictures are called "Owl", so this overwrites the file that was loaded above.
    cleared.SaveStateToXml();
    // This picture still carries its true flags, so loading has to assign false values too and not
    // merely switch flags on.
    fresh.LoadStateFromXml();
    for (const ColorIndex& c : fresh.colorInds) EXPECT_FALSE(c.done || c.fullyUsed || c.dropped) << c.index;
    EXPECT_FALSE(fresh.allTargetsCompleted || fresh.totallyPainted || fresh.allColorsCompleted);
}

TEST_F(PictureStateTest, SavingRecordsAllColorsWhenEveryColourIsCollected) {
    pic.MakeCIListDone();
    pic.SaveStateToXml();
    // The member and the text are both checked: the flag has to be settled before the XML is
    // built, or the file would still say 0.
    EXPECT_TRUE(pic.allColorsCompleted);
    EXPECT_NE(ReadState().find("allColors=\"1\""), std::string::npos);
}

TEST_F(PictureStateTest, ReorderedCIListChangesOnlyMatchingPositions) {
    // Entries 0 and 1 swapped, 2 in place, 3 carries a foreign index, 4 missing "dropped",
    // 5 with a hexCol in "#" form (which parses); one more entry than the picture has.
    WriteState(R"(<?xml version="1.0" encoding="UTF-8"?>
<Colorizer name="Owl" allTargets="0" allColors="0" totallyPainted="0">
  <StagesList><Stage targetReached="1"/></StagesList>
  <CIList>
    <ci index="1" done="1" fullUse="1" dropped="1" hexCol="00FF00FF"/>
    <ci index="0" done="1" fullUse="1" dropped="1" hexCol="FF0000FF"/>
    <ci index="2" done="1" fullUse="0" dropped="1" hexCol="0000FFFF"/>
    <ci index="7" done="1" fullUse="1" dropped="1" hexCol="FFFF00FF"/>
    <ci index="4" done="1" fullUse="0" hexCol="804000FF"/>
    <ci index="5" done="1" fullUse="0" dropped="0" hexCol="#10203040"/>
    <ci index="6" done="1" fullUse="1" dropped="1" hexCol="FFFFFFFF"/>
  </CIList>
</Colorizer>)");
    // Entries are paired by position and skipped when the index disagrees. Position 0 holds index
    // 1, position 1 holds index 0 and position 3 holds index 7, so these three colours stay
    // untouched. The seventh entry's index does match its position, but there is no seventh colour
    // to receive it.
    pic.LoadStateFromXml();
    EXPECT_FALSE(pic.colorInds[0].done);
    EXPECT_FALSE(pic.colorInds[1].done);
    EXPECT_TRUE(pic.colorInds[2].done && pic.colorInds[2].dropped);
    EXPECT_FALSE(pic.colorInds[3].done);
    EXPECT_TRUE(pic.colorInds[4].done);
    // A missing "dropped" is tolerated and leaves the flag as it was, whereas a missing "done" or
    // "fullUse" rejects the whole file, as the malformed cases show.
    EXPECT_FALSE(pic.colorInds[4].dropped);
    EXPECT_TRUE(pic.colorInds[5].done);
    // The "#" form replaces the picture's colour; the bare form in the other entries does not
    // parse as an HTML colour.
    EXPECT_EQ(pic.colorInds[5].color, Color::FromBytes(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(pic.colorInds.size(), 6u);
    // Only the first stage had an element; the others keep their value.
    EXPECT_TRUE(pic.stages[0].stagePassed);
    EXPECT_FALSE(pic.stages[1].stagePassed);
}

TEST_F(PictureStateTest, FileWithoutStagesListIsRewrittenAtOnce) {
    pic.stages[2].stagePassed = true;  // the copy's current value is what gets written
    WriteState(R"(<?xml version="1.0" encoding="UTF-8"?>
<Colorizer name="Owl" allTargets="1" allColors="0" totallyPainted="0">
  <CIList><ci index="0" done="1" fullUse="0" dropped="0" hexCol="FF0000FF"/></CIList>
</Colorizer>)");
    // This load also writes: finding no stage list, it saves the picture again, so the file on
    // disk changes under a call that looks read-only.
    pic.LoadStateFromXml();
    EXPECT_TRUE(pic.allTargetsCompleted);
    EXPECT_TRUE(pic.colorInds[0].done);
    const std::string text = ReadState();
    EXPECT_NE(text.find("<StagesList>"), std::string::npos);
    EXPECT_NE(text.find("<Stage targetReached=\"0\" />\n    <Stage targetReached=\"0\" />\n    <Stage "
                        "targetReached=\"1\" />"),
              std::string::npos);
    // Loading again finds the stage list and leaves the file as it is.
    Colorizer again = MakePicture();
    // The new picture starts with its third stage not passed, so a true value afterwards can only
    // have come from the rewritten file.
    again.LoadStateFromXml();
    EXPECT_TRUE(again.stages[2].stagePassed);
    EXPECT_EQ(ReadState(), text);
}

TEST_F(PictureStateTest, MalformedFileIsSetAsideAndAuthoredStateKept) {
    // The header sets the three picture flags to 1, so a loader that applied them before meeting
    // the fault further down would be caught.
    const std::string good =
        "<?xml version=\"1.0\"?>\n<Colorizer name=\"Owl\" allTargets=\"1\" allColors=\"1\" "
        "totallyPainted=\"1\">";
    // The faults sit at different depths: the root, its attributes, a stage, a colour entry, a
    // missing list and text that breaks off. "0x" matters because a number reader that stops at
    // the first bad character would take it as 0 and match entry 0.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"broken XML", good + "<StagesList><Stage targetReached=\"1\"/></StagesList><CIList>"},
        {"no done", good + "<StagesList/><CIList><ci index=\"0\" fullUse=\"1\" dropped=\"1\" "
                           "hexCol=\"FF0000FF\"/></CIList></Colorizer>"},
        {"no fullUse",
         good + "<StagesList/><CIList><ci index=\"0\" done=\"1\" hexCol=\"FF0000FF\"/></CIList></Colorizer>"},
        {"index not a number",
         good + "<StagesList/><CIList><ci index=\"one\" done=\"1\" fullUse=\"1\"/></CIList></Colorizer>"},
        {"index with junk",
         good + "<StagesList/><CIList><ci index=\"0x\" done=\"1\" fullUse=\"1\"/></CIList></Colorizer>"},
        {"root attributes missing",
         "<Colorizer name=\"Owl\" allTargets=\"1\"><StagesList/><CIList/></Colorizer>"},
        {"other root", "<Picture name=\"Owl\" a=\"1\" b=\"1\" c=\"1\"><CIList/></Picture>"},
        {"stage without flag", good + "<StagesList><Stage/></StagesList><CIList/></Colorizer>"},
        {"no CIList", good + "<StagesList/></Colorizer>"},
    };
    // Counts across the loop, because files set aside by earlier cases stay in the folder.
    size_t setAside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new picture per case keeps flags wrongly applied by one case from showing up in the
        // next.
        Colorizer p = MakePicture();
        WriteState(c.text);
        p.LoadStateFromXml();
        // Loading is all or nothing: even values that stand before the fault must not reach the
        // picture.
        EXPECT_FALSE(p.allTargetsCompleted || p.allColorsCompleted || p.totallyPainted);
        EXPECT_FALSE(p.stages[0].stagePassed);
        for (const ColorIndex& ci : p.colorInds) EXPECT_FALSE(ci.done || ci.fullyUsed || ci.dropped);
        // The bad file is moved away, not copied, so the next load finds no file at all.
        EXPECT_FALSE(Files::Exists(p.StateFilePath()));
        // Every case's file is kept under its own time-stamped name.
        const std::vector<std::string> aside = Named("Colorizer_Owl.xml.malformed-");
        // The cases run within moments of each other, so the names must differ even for equal
        // times; an overwritten file would leave this count one short.
        EXPECT_EQ(aside.size(), ++setAside);
        bool kept = false;
        // The stamp in the name is not known here, so the file is found by its content.
        for (const std::string& n : aside) kept = kept || Files::ReadText(dir / n).value_or("") == c.text;
        EXPECT_TRUE(kept);
    }
}

TEST_F(PictureStateTest, NoFileOrNoFolderLeavesTheAuthoredState) {
    pic.LoadStateFromXml();
    EXPECT_FALSE(pic.colorInds[0].done);
    Colorizer::ClearSavedStates();
    // Gives the picture something worth saving, so that a skipped write is not mistaken for
    // nothing to do.
    pic.colorInds[0].done = true;
    pic.SaveStateToXml();  // nowhere to go: nothing written
    // The folder is set again before the check because the file's path is built from it.
    Colorizer::SetStateFolder(dir);
    EXPECT_FALSE(Files::Exists(pic.StateFilePath()));
}

TEST_F(PictureStateTest, CompletionFlagsAndQueries) {
    // The argument is a stage index, and just the last stage, 2 of 0 to 2, completes the targets.
    pic.TrySetAllTargetsCompleted(1);
    EXPECT_FALSE(pic.allTargetsCompleted);
    pic.TrySetAllTargetsCompleted(2);
    EXPECT_TRUE(pic.allTargetsCompleted);
    pic.TrySetAllTargetsCompleted(0);  // never clears
    EXPECT_TRUE(pic.allTargetsCompleted);

    EXPECT_FALSE(pic.AreAllColorsPassed());
    EXPECT_FALSE(pic.IsColorCompleted());
    for (int s = 0; s < 3; ++s) pic.CollectedAllStageColors(s);
    EXPECT_TRUE(pic.AreAllColorsPassed());
    EXPECT_TRUE(pic.IsColorCompleted());
    // Undoing the list takes back more than the colours: the targets flag goes too.
    pic.UndoCIList();
    EXPECT_FALSE(pic.AreAllColorsPassed());
    EXPECT_FALSE(pic.allTargetsCompleted);

    // An empty list counts as done, since it has no entry left to collect.
    EXPECT_TRUE(Colorizer::CheckAllDoneInCIList({}));
    EXPECT_FALSE(Colorizer::CheckAllDoneInCIList({ColorIndex(0, Color::White(), false, false)}));

    // The values just outside the valid range 0 to 5 yield a placeholder entry instead of reading
    // past the list.
    for (int i : {-1, 6}) {
        const ColorIndex out = pic.GetColorIndex(i);
        EXPECT_EQ(out.index, 999);
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.color, Color::Clear());
    }
    EXPECT_EQ(ColorIndex::InvalidCI().index, ColorIndex::InvalidIndex());
    EXPECT_EQ(pic.GetStageColorIndexes(1).at(1).index, 3);
    EXPECT_TRUE(pic.IsLastStage(2));
}

TEST_F(PictureStateTest, CopiesAreIndependentAndKeepTheOlderFieldNames) {
    Colorizer copy = pic;
    // The older name is an alias of colorInds. Copying has to bind it to the copy's own list; an
    // alias still bound to the source would change pic here.
    copy.colorIndexes[0].done = true;
    copy.stages[0].colorIndexes.push_back(5);
    EXPECT_TRUE(copy.colorInds[0].done);
    EXPECT_FALSE(pic.colorInds[0].done);
    EXPECT_EQ(copy.stages[0].indexes.size(), 3u);
    EXPECT_EQ(pic.stages[0].indexes.size(), 2u);
    Colorizer assigned;
    // Assignment is tested apart from copying because the target already exists with aliases of
    // its own, which must stay bound to its own lists.
    assigned = copy;
    EXPECT_EQ(&assigned.colorIndexes, &assigned.colorInds);
    EXPECT_EQ(assigned.stages[0].colorIndexes.size(), 3u);
}

TEST(HtmlColorTest, ParsesHtmlFormsOnly) {
    EXPECT_EQ(HtmlColor::Parse("#F00"), (Color{1, 0, 0, 1}));
    // Short forms double each digit, so F008 reads as FF, 00, 00, 88.
    EXPECT_EQ(HtmlColor::Parse("#F008"), Color::FromBytes(255, 0, 0, 0x88));
    EXPECT_EQ(HtmlColor::Parse("#00ff00"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(HtmlColor::Parse("teal"), (Color{0, 0.502f, 0.502f, 1}));
    // The first entry is the form ToHexRGBA writes. Without a "#" it is refused, so writer and
    // parser are not inverses of each other.
    for (const char* bad : {"FF0000FF", "#12345", "#GG0000", "", "#", "notacolour"})
        EXPECT_FALSE(HtmlColor::Parse(bad)) << bad;
    EXPECT_EQ(HtmlColor::ToHexRGBA({1, 0.5f, 0, 0.25f}), "FF800040");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

TEST(PictureAuthoringTest, ListCommandsRenumberSwapAndDeduplicate) {
    Colorizer c;
    c.name = "Tool";
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The starting indexes 5, 9 and 2 are deliberately out of step with the positions 0, 1 and 2.
    c.colorInds = {ColorIndex(5, red, true, true), ColorIndex(9, green, false, false),
                   ColorIndex(2, red, false, false)};
    c.colorInds[1].fullyUsed = true;
    c.stages.resize(2);
    // How many entries a stage has is kept, their values are not. Numbers are dealt out in stage
    // order, so two entries become 0 and 1 and the next stage's single entry becomes 2.
    c.stages[0].indexes = {7, 7};
    c.stages[1].indexes = {1};
    c.FixCIIndexes();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.colorInds[static_cast<size_t>(k)].index, k);
        EXPECT_FALSE(c.colorInds[static_cast<size_t>(k)].fullyUsed);
    }
    EXPECT_TRUE(c.colorInds[0].done && c.colorInds[0].dropped);  // kept
    EXPECT_EQ(c.stages[0].indexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.stages[1].indexes, (std::vector<int>{2}));

    c.ChangeFromToCI(0, 1);
    EXPECT_EQ(c.colorInds[0].color, green);
    EXPECT_EQ(c.colorInds[1].index, 0);  // whole entries move
    // With three entries the valid positions are 0 to 2, so 3 is the first one refused.
    c.ChangeFromToCI(0, 3);              // out of range: nothing
    EXPECT_EQ(c.colorInds[0].color, green);

    // The list is now green, red and red. The red marked done comes first and survives, which the
    // check on entry 1 confirms.
    c.RemoveDuplicateColors();  // the two reds become one, the first kept
    ASSERT_EQ(c.colorInds.size(), 2u);
    EXPECT_TRUE(c.colorInds[1].done);

    c.AddAtCI(1);
    EXPECT_EQ(c.colorInds[1].color, Color::Clear());
    // Position 3 equals the size at this point and is ignored; AddCI is the call that appends,
    // taking the list from 3 to 4.
    c.AddAtCI(3);  // only inside the list
    c.AddCI();
    EXPECT_EQ(c.colorInds.size(), 4u);
    c.RemoveAtCI(0);
    c.RemoveAtCI(7);
    EXPECT_EQ(c.colorInds.size(), 3u);
    // The tolerance lies between a difference of 0.000001, which still counts as equal, and 0.01,
    // which does not.
    EXPECT_TRUE(Colorizer::SameColor({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.500001f, 1}));
    EXPECT_FALSE(Colorizer::SameColor({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.51f, 1}));
}

}  // namespace
}  // namespace tv
