/*
 * Tests how an SVG picture is read and prepared. A helper writes a body into a file and loads it,
 * and the tests then look at the errors, at the colour indices that PictureBuilder gives the
 * loaded areas, or at the separate SVG texts the drawing makes for areas, strokes and decor.
 * Loading has to come first: AssignColours works on the drawing already stored in the picture.
 */
#include <gtest/gtest.h>

#include "BuiltPicture.h"
#include "PictureBuilder.h"
#include "SvgDrawing.h"
#include "platform/TempDir.h"

namespace tvpic {
namespace {

// Wraps the body in an svg element with a 100 x 100 view box, loads it from a temporary file and
// returns the errors. An empty result means the drawing was accepted.
std::vector<std::string> LoadErrors(const std::string& body, SvgDrawing* out = nullptr) {
    tv::test::TempDir dir;
    tv::test::WriteText(dir / "p.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" +
                                           body + "</svg>");
    SvgDrawing d;
    std::vector<std::string> errors;
    d.Load(dir / "p.svg", errors);
    // Handed over whether or not there were errors, so callers that use the drawing first assert
    // that the list is empty.
    if (out) *out = std::move(d);
    return errors;
}

TEST(SvgDrawingTest, RefusesWhatTheConventionsDoNotAllow) {
    // Each body breaks one convention. Being see-through counts on an enclosing group as well as
    // on the shape itself, and a forbidden element stays forbidden when it is marked as decor.
    const struct {
        const char* body;
        const char* says;
    } cases[] = {
        {"<rect x='0' y='0' width='10' height='10' fill='#112233'/>", "needs an id"},
        {"<rect id='a' width='10' height='10' fill='#112233'/><rect id='a' width='5' height='5' "
         "fill='#445566'/>",
         "\"a\" is used twice"},
        {"<rect id='a' width='10' height='10' fill='url(#g)'/>", "not a plain #RGB or #RRGGBB"},
        {"<rect id='a' width='10' height='10'/>", "has no fill"},
        {"<rect id='a' width='10' height='10' fill='#112233' opacity='0.5'/>", "see-through"},
        {"<g opacity='0.5'><rect id='a' width='10' height='10' fill='#112233'/></g>", "see-through"},
        {"<text id='t' x='1' y='9'>hi</text>", "<text> is not allowed"},
        {"<rect id='a' width='10' height='10' fill='#112233'/><image class='decor' href='x.png'/>",
         "<image> is not allowed"},
        {"<rect id='a' width='10' height='10' fill='#112233' data-colour='x'/>", "not a colour index"},
        {"<rect id='a b' width='10' height='10' fill='#112233'/>", "needs an id of letters"},
        {"<g class='decor'><circle cx='5' cy='5' r='3' fill='#000'/></g>", "has no paintable area"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> errors = LoadErrors(c.body);
        ASSERT_FALSE(errors.empty()) << c.body;
        bool found = false;
        // Any of the reported errors may carry the expected text, since one body can raise
        // several; the file name is checked on the first error only.
        for (const auto& e : errors) found = found || e.find(c.says) != std::string::npos;
        EXPECT_TRUE(found) << c.body << " gave: " << errors.front();
        EXPECT_NE(errors.front().find("p.svg:"), std::string::npos) << "names the file: " << errors.front();
    }
    // The accepted counterpart: the decor circle and the outline path have no id, and the path has
    // no fill either. Those demands hold for paintable areas only.
    EXPECT_TRUE(LoadErrors("<rect id='a' width='10' height='10' fill='#112233'/>"
                           "<g class='decor'><circle cx='5' cy='5' r='3' fill='#000'/></g>"
                           "<g class='outline'><path d='M0,0 L9,9'/></g>")
                    .empty());
}

TEST(SvgDrawingTest, ColoursComeInOrderOfAppearanceUnlessPinned) {
    BuiltPicture pic;
    ASSERT_TRUE(LoadErrors("<rect id='a' width='10' height='10' fill='#AA0000'/>"
                           "<g fill='#00AA00'><rect id='b' width='10' height='10'/></g>"
                           "<rect id='c' width='10' height='10' fill='#0000AA' data-colour='0'/>"
                           "<rect id='d' width='10' height='10' style='fill:#aa0000'/>",
                           &pic.drawing)
                    .empty());
    // Pins have to be settled before the free indices are dealt out. The blue of "c" appears third
    // but holds 0, so "a" gets 1 and "b" gets 2. "d" adds no colour, because fills are compared by
    // value: #aa0000 in a style equals #AA0000 in an attribute.
    PictureBuilder::AssignColours(pic);
    EXPECT_TRUE(pic.errors.empty());
    // Blue is pinned to 0; red and green (inherited from the group) take 1 and 2 in order.
    ASSERT_EQ(pic.colours, (std::vector<uint32_t>{0x0000AA, 0xAA0000, 0x00AA00}));
    // Areas keep the order of the document, one for each shape, even where two share a colour.
    ASSERT_EQ(pic.areas.size(), 4u);
    EXPECT_EQ(pic.areas[0].colour, 1);
    EXPECT_EQ(pic.areas[1].colour, 2);
    EXPECT_EQ(pic.areas[2].colour, 0);
    EXPECT_EQ(pic.areas[3].colour, 1);  // the same fill as "a", written in a style
}

// Two different clashes: one fill pinned to both 0 and 1, and two fills pinned to 0. Loading
// accepts each pin by itself; the clash shows only when AssignColours compares them.
TEST(SvgDrawingTest, ConflictingPinsAreErrors) {
    BuiltPicture pic;
    ASSERT_TRUE(LoadErrors("<rect id='a' width='10' height='10' fill='#AA0000' data-colour='0'/>"
                           "<rect id='b' width='10' height='10' fill='#AA0000' data-colour='1'/>"
                           "<rect id='c' width='10' height='10' fill='#00AA00' data-colour='0'/>",
                           &pic.drawing)
                    .empty());
    PictureBuilder::AssignColours(pic);
    std::string all;
    // Joins all errors, because both clashes must be reported in one run; stopping at the first
    // would fail the second check.
    for (auto& e : pic.errors) all += e + "\n";
    EXPECT_NE(all.find("\"b\" pins #AA0000 to colour 1 but \"a\" pins it to 0"), std::string::npos) << all;
    EXPECT_NE(all.find("both pinned to colour 0"), std::string::npos) << all;
}

TEST(SvgDrawingTest, PassesKeepOnlyWhatTheyDraw) {
    SvgDrawing d;
    ASSERT_TRUE(
        LoadErrors("<rect id='a' width='10' height='10' fill='#AA0000' stroke='#000' style='stroke-width:9'/>"
                   "<g class='decor'><circle id='dot' cx='5' cy='5' r='3' fill='#123456'/></g>"
                   "<g class='outline'><path id='line' d='M0,0 L9,9' stroke='#000'/></g>",
                   &d)
            .empty());
    // The bodies quote attributes with single quotes while the output uses double ones. The
    // searches must use the output's form, or the checks that something is absent would pass
    // without proving anything.
    const std::string areas = d.AreasSvg(), strokes = d.StrokePassSvg(4), decor = d.DecorSvg();
    EXPECT_EQ(areas.find("id=\"dot\""), std::string::npos);
    EXPECT_EQ(areas.find("id=\"line\""), std::string::npos);
    EXPECT_NE(areas.find("stroke=\"none\""), std::string::npos);
    // The width sits in a style, apart from the stroke attribute, so both places have to be
    // cleared for the area pass to be free of outlines.
    EXPECT_EQ(areas.find("stroke-width:9"), std::string::npos);
    EXPECT_EQ(strokes.find("id=\"dot\""), std::string::npos);
    // This green occurs nowhere in the input, so it must have been put in by the stroke pass
    // itself.
    EXPECT_NE(strokes.find("#00FF00"), std::string::npos);
    EXPECT_NE(strokes.find("id=\"line\""), std::string::npos);
    EXPECT_NE(decor.find("id=\"dot\""), std::string::npos);
    EXPECT_EQ(decor.find("id=\"a\""), std::string::npos);
}

}  // namespace
}  // namespace tvpic
