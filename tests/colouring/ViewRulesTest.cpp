// The paint rules of the colouring view and its palette, on built pictures.
#include <pugixml.hpp>

#include "ColouringFixture.h"
#include "colouring/NumberColors.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv::test {
namespace {

// Checks which taps put paint on an area and what each paint brings about in the palette, the
// saved files and the finished display. Tests pick their areas from ViewOf before opening; an
// area's index means the same there, in the files and in the live view. A colour's index and its
// palette entry are different numbers, because colours with nothing left to paint get no entry, so
// EntryOf translates between them. State is written before the open, and saved files are read only
// after the view has written them.
constexpr int kOwl = 3;

// The indices come in ascending order, so front() is the colour's lowest area. A colour without
// areas gives an empty list, on which front() must not be called.
std::vector<size_t> AreasOf(UIPictureColorizer* v, int colour) {
    std::vector<size_t> out;
    for (size_t k = 0; k < v->colorAreas.size(); ++k)
        if (v->colorAreas[k]->colorInd == colour) out.push_back(k);
    return out;
}

// A file that does not load fails the test but still returns a document. Lookups in an empty
// pugixml document give empty nodes and values, so the caller's checks fail without a crash.
pugi::xml_document Xml(const fs::path& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    return doc;
}

TEST(ViewRulesTest, TheSecondOfTwoAreasFinishesTheColourItsButtonAndItsNumbers) {
    ColouringHost h;
    // Colour 5 (index 4) when it has two areas, else the first colour that has.
    const PictureViewTemplate view = ViewOf(kOwl);
    const int fives = static_cast<int>(std::count_if(view.colorAreas.begin(), view.colorAreas.end(),
                                                     [](const auto& a) { return a.colorInd == 4; }));
    // Falls back on another colour if the picture does not give colour 5 two areas. A negative
    // result would mean there is none, and the assertion below stops the test before it is used as
    // an index.
    const int c = fives >= 2 ? 4 : ColourWithAreas(kOwl, 2);
    ASSERT_GE(c, 0);
    const PictureViewTemplate t = ViewOf(kOwl);
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    // Every area of the colour painted on an earlier visit but its last one.
    size_t last = 0;
    for (size_t k = 0; k < t.colorAreas.size(); ++k)
        if (t.colorAreas[k].colorInd == c) last = k;
    // Areas of other colours stay unpainted, so the tap finishes this colour but not the picture.
    WritePainted(h.host->dataDir(), kOwl,
                 [&](size_t k) { return t.colorAreas[k].colorInd == c && k != last; });
    ASSERT_TRUE(h.Open(kOwl));
    UIPictureColorizer* v = h.view();
    const int entry = h.EntryOf(c);
    ASSERT_GE(entry, 0);
    // One area left to paint is what makes the next tap the finishing one.
    EXPECT_EQ(v->forPaletteColors[static_cast<size_t>(entry)].notColoredCount, 1);
    const int shown = h.palette()->ActiveColorsCount();
    h.TapSwatch(entry);
    h.Tap(h.NumberPoint(last));
    EXPECT_TRUE(h.area(last)->manuallyColored);
    EXPECT_TRUE(h.palette()->GetPaletteColor(entry)->hidden());
    EXPECT_EQ(h.palette()->ActiveColorsCount(), shown - 1);
    // All numbers of the colour must be gone, those of the areas painted on the earlier visit
    // included.
    for (size_t k : AreasOf(v, c))
        EXPECT_FALSE(h.area(k)->myText->gameObject()->activeSelf()) << "area " << k;
    EXPECT_TRUE(v->myColorizer->colorInds[static_cast<size_t>(c)].fullyUsed);
    // With several colours still open none is chosen for the player, so the choice falls back to
    // -1.
    EXPECT_EQ(v->currentCIIndex, -1);
    // Already on disk, with no wait for leaving the scene.
    v->FlushSaves();
    // Paint saves are queued, so the file is read only after the flush; before it, the file could
    // still hold the old state.
    const pugi::xml_document state = Xml(h.host->dataDir() / ("Colorizer_" + v->myColorizer->name + ".xml"));
    // The children of CIList stand in colour order, so counting them finds colour c: the node met
    // when k equals c.
    int k = 0;
    for (pugi::xml_node ci : state.child("Colorizer").child("CIList").children())
        if (k++ == c) EXPECT_STREQ(ci.attribute("fullUse").value(), "1");
}

TEST(ViewRulesTest, TheLastAreaFinishesThePictureSavesItAndShowsTheFinishedDisplay) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    const PictureViewTemplate t = ViewOf(kOwl);
    const size_t last = t.colorAreas.size() - 1;
    WritePainted(h.host->dataDir(), kOwl, [&](size_t k) { return k != last; });
    ASSERT_TRUE(h.Open(kOwl));
    UIPictureColorizer* v = h.view();
    // One area is unpainted, so one colour has an entry, and it stands at swatch 0.
    ASSERT_EQ(v->forPaletteColors.size(), 1u);
    h.TapSwatch(0);
    h.Tap(h.NumberPoint(last));
    ASSERT_TRUE(h.area(last)->manuallyColored);
    EXPECT_TRUE(v->myColorizer->IsTotallyPainted());
    // The paint sounds like every other, then the picture's own fanfare.
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 1);
    EXPECT_EQ(h.sounds.Count(SoundName::TargetAchieved), 1);
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->pictureColoredPanel->activeSelf());
    EXPECT_FALSE(m->graphicRaycasterHelper->checkHitsAgainstColorPic);
    // Saved: the state, every area painted, the last paint at the end of the order.
    EXPECT_EQ(v->PendingSaves(), 0u) << "the finish waits for its files";
    const fs::path data = h.host->dataDir();
    EXPECT_STREQ(Xml(data / ("Colorizer_" + v->myColorizer->name + ".xml"))
                     .child("Colorizer")
                     .attribute("totallyPainted")
                     .value(),
                 "1");
    int painted = 0;
    const pugi::xml_document areaFile = Xml(ColorAreaFiles::AreaFile(data, t.name));
    // The comparison adds 1 for a painted area and 0 for any other, and the total has to reach the
    // number of areas.
    for (pugi::xml_node n : areaFile.child("ColorAreas").child("CAList").children())
        painted += std::string_view(n.attribute("manColored").value()) == "1";
    EXPECT_EQ(painted, static_cast<int>(t.colorAreas.size()));
    pugi::xml_document order = Xml(ColorAreaFiles::OrderFile(data, t.name));
    // A missing entry reads as -1, which is no area's index, so an absent order fails here instead
    // of passing as area 0.
    EXPECT_EQ(order.child("IDsOrder").last_child().text().as_int(-1), static_cast<int>(last));
}

TEST(ViewRulesTest, WithOneColourLeftItIsChosenForThePlayerWhenItCanBePainted) {
    // One area of this colour is painted by the test; what then happens to the last remaining
    // colour depends on whether it is collected.
    const int a = ColourWithAreas(kOwl, 1);
    for (bool collected : {true, false}) {
        ColouringHost h;
        const PictureViewTemplate t = ViewOf(kOwl);
        // Left unpainted: one area of colour a, and the areas of the last colour.
        const int b = static_cast<int>(t.colors.size()) - 1;
        size_t aArea = 0;
        for (size_t k = 0; k < t.colorAreas.size(); ++k)
            if (t.colorAreas[k].colorInd == a) aArea = k;
        // A count of b collects colours 0 to b - 1, so exactly the last colour is missing. With
        // twelve colours b is 11, and colours 0 to 10 are there. -1 collects them all.
        PreparePicture(h.host->dataDir(), h.host->settings(), kOwl, collected ? -1 : b);
        WritePainted(h.host->dataDir(), kOwl,
                     [&](size_t k) { return k != aArea && t.colorAreas[k].colorInd != b; });
        ASSERT_TRUE(h.Open(kOwl));
        UIPictureColorizer* v = h.view();
        // Two entries also prove that a and b are different colours; were they the same, there
        // would be only one.
        ASSERT_EQ(v->forPaletteColors.size(), 2u);
        h.TapSwatch(h.EntryOf(a));
        h.Tap(h.NumberPoint(aArea));
        ASSERT_TRUE(h.area(aArea)->manuallyColored);
        if (collected) {
            // Painting the last area of a leaves b as the only open colour, and both the view and
            // the swatch must show it as chosen.
            EXPECT_EQ(v->currentCIIndex, b);
            EXPECT_TRUE(h.palette()->GetPaletteColor(h.EntryOf(b))->selected());
        } else {
            EXPECT_EQ(v->currentCIIndex, -1) << "a colour not collected is not chosen for the player";
        }
    }
}

TEST(ViewRulesTest, AreasOfAColourNotSelectedOrNotCollectedTakeNoPaint) {
    ColouringHost h;
    // The first two colours collected.
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl, 2);
    ASSERT_TRUE(h.Open(kOwl));
    UIPictureColorizer* v = h.view();
    // A count of 2 collects colours 0 and 1. Colour 5 is beyond it and serves as the locked one.
    const size_t ofFirst = AreasOf(v, 0).front(), ofSecond = AreasOf(v, 1).front(),
                 ofLocked = AreasOf(v, 5).front();
    h.TapSwatch(h.EntryOf(0));
    h.Tap(h.NumberPoint(ofSecond));
    EXPECT_FALSE(h.area(ofSecond)->manuallyColored) << "collected, but another colour is chosen";
    // A swatch not collected: dark, numbered in its own colour, and it chooses nothing.
    PaletteColor* locked = h.palette()->GetPaletteColor(h.EntryOf(5));
    EXPECT_FALSE(locked->IsInteractable());
    EXPECT_TRUE(locked->black->gameObject()->activeSelf());
    EXPECT_EQ(locked->myText->color(), v->myColorizer->colorInds[5].color);
    h.TapSwatch(h.EntryOf(5));
    // The refused press leaves the earlier choice in place; it does not clear it to -1.
    EXPECT_EQ(v->currentCIIndex, 0);
    h.Tap(h.NumberPoint(ofLocked));
    EXPECT_FALSE(h.area(ofLocked)->manuallyColored);
    // The sound stands for an accepted paint, so two refused taps must leave its count at 0.
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 0);
    h.Tap(h.NumberPoint(ofFirst));
    EXPECT_TRUE(h.area(ofFirst)->manuallyColored);
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 1);
    // A painted area takes no second paint.
    h.Tap(h.NumberPoint(ofFirst));
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 1);
}

TEST(ViewRulesTest, TheReplayRunsInPaintingOrderAndAChosenColourCompletesItAtOnce) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    const PictureViewTemplate t = ViewOf(kOwl);
    // Painted earlier: the even areas, in reverse order.
    std::vector<int> order;
    std::vector<ColorAreaFiles::Area> areas;
    for (size_t k = 0; k < t.colorAreas.size(); ++k) areas.push_back({t.colorAreas[k].colorInd, k % 2 == 0});
    // With seven areas this gives 6, 4, 2, 0. Going downwards, a replay that went by area index
    // would start at the wrong end and be noticed.
    for (int k = static_cast<int>(t.colorAreas.size()) - 1; k >= 0; --k)
        if (k % 2 == 0) order.push_back(k);
    // Both files are needed: this one says which areas are painted, the order file in what
    // sequence.
    ASSERT_TRUE(Files::WriteAtomic(ColorAreaFiles::AreaFile(h.host->dataDir(), t.name),
                                   ColorAreaFiles::AreaXml(areas)));
    ASSERT_TRUE(Files::WriteAtomic(ColorAreaFiles::OrderFile(h.host->dataDir(), t.name),
                                   ColorAreaFiles::OrderXml(order)));
    ASSERT_TRUE(h.Open(kOwl));
    UIPictureColorizer* v = h.view();
    ASSERT_TRUE(v->slowColoringRunning);
    EXPECT_NE(h.area(static_cast<size_t>(order[0]))->myRawImage->color(), Color::White())
        << "the first paint is under way";
    // An area still waiting for its turn is white, although the file already has it as painted.
    EXPECT_EQ(h.area(static_cast<size_t>(order.back()))->myRawImage->color(), Color::White());
    h.host->Advance(0.8);  // the second paint has had its turn and its fade
    EXPECT_TRUE(h.area(static_cast<size_t>(order[1]))->coloredInNormalColor);
    // The wait is long enough for the second paint and short enough that the last one has not
    // begun, which shows the areas going one after another.
    EXPECT_EQ(h.area(static_cast<size_t>(order.back()))->myRawImage->color(), Color::White());
    h.TapSwatch(0);
    EXPECT_FALSE(v->slowColoringRunning);
    // Areas whose turn had not come are covered too: each has its full colour right after the tap,
    // with no time passed in between.
    for (int k : order)
        EXPECT_EQ(h.area(static_cast<size_t>(k))->myRawImage->color(),
                  h.area(static_cast<size_t>(k))->colorMain)
            << k;
}

TEST(ViewRulesTest, AnAreaFileEntryOfAnotherColourIsIgnored) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    const PictureViewTemplate t = ViewOf(kOwl);
    std::vector<ColorAreaFiles::Area> areas;
    for (const auto& a : t.colorAreas) areas.push_back({a.colorInd, false});
    // The next colour, wrapping round at the end: with twelve colours 11 becomes 0. It stays a
    // valid index but is not this area's own colour.
    areas[0] = {(t.colorAreas[0].colorInd + 1) % static_cast<int>(t.colors.size()), true};  // a stale colour
    // Area 1 keeps its own colour as the counterpart: it must be taken, which shows that one bad
    // entry is dropped and not the whole file.
    areas[1].manuallyColored = true;
    ASSERT_TRUE(Files::WriteAtomic(ColorAreaFiles::AreaFile(h.host->dataDir(), t.name),
                                   ColorAreaFiles::AreaXml(areas)));
    ASSERT_TRUE(h.Open(kOwl));
    EXPECT_FALSE(h.area(0)->manuallyColored);
    EXPECT_TRUE(h.area(1)->manuallyColored);
    EXPECT_EQ(h.view()->caManuallyColoredCount, 1);
}

TEST(ViewRulesTest, APictureWhoseAreasAreAllPaintedBuildsNoSwatchAndShowsItsPaintedState) {
    // The state file never heard of it (a kill between two saves): the area file is the truth.
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 0);
    // Only the area file is filled. That the picture and its colours count as finished has to be
    // worked out from it when the picture opens.
    WritePainted(h.host->dataDir(), 0, [](size_t) { return true; });
    ASSERT_TRUE(h.Open(0));
    UIPictureColorizer* v = h.view();
    EXPECT_TRUE(v->myColorizer->IsTotallyPainted());
    for (const ColorIndex& c : v->myColorizer->colorInds) EXPECT_TRUE(c.fullyUsed) << c.index;
    EXPECT_TRUE(h.palette()->paletteColorButtons.empty());
    EXPECT_TRUE(h.manager()->allPaintedPanel->activeSelf());
    // The panel for a painted picture takes the palette's place, so the two are not on screen
    // together.
    EXPECT_FALSE(h.manager()->paletteRoot->activeSelf());
}

TEST(ViewRulesTest, SwatchNumbersTakeTheirColoursValueByTheRule) {
    // The value starts at 0.3 in the first three rows and rises to 0.8 for red and blue but only
    // to 0.5 for green. The bright green goes the other way, from 0.9 down to 0.45.
    const struct {
        const char* what;
        Color colour;
        float value;
    } cases[] = {
        {"dark red", Color::FromHSV(0, 0.8f, 0.3f), 0.8f},
        {"dark green", Color::FromHSV(0.33f, 0.8f, 0.3f), 0.5f},
        {"dark blue", Color::FromHSV(0.62f, 0.8f, 0.3f), 0.8f},
        {"bright", Color::FromHSV(0.33f, 0.8f, 0.9f), 0.45f},
    };
    for (const auto& c : cases) {
        float h0, s0, v0, h1, s1, v1;
        // The starting hue and saturation are read back from the colour too, so both sides have
        // been through the same conversion and differ only by rounding.
        Color::RGBToHSV(c.colour, h0, s0, v0);
        Color::RGBToHSV(NumberColors::Palette(c.colour), h1, s1, v1);
        EXPECT_NEAR(v1, c.value, 1e-4f) << c.what;
        EXPECT_NEAR(h1, h0, 1e-4f) << c.what << ": the hue stays";
        EXPECT_NEAR(s1, s0, 1e-4f) << c.what << ": the saturation stays";
    }
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
    ASSERT_TRUE(h.Open(kOwl));
    PaletteColor* pc = h.palette()->GetPaletteColor(0);
    // This swatch is collected. One that is not has its number in the colour itself, without the
    // change of value.
    EXPECT_EQ(pc->myText->color(), NumberColors::Palette(pc->fpc.myCI.color));
    EXPECT_EQ(pc->myText->text(), std::to_string(pc->fpc.myCI.index + 1));
}

}  // namespace
}  // namespace tv::test
