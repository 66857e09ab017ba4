/*
 * Checks the built picture set through the game's own loaders: the files on disk, the agreement
 * between definition and view, the limits on areas and colours, and the coverage of every pixel.
 * The fixture loads the definitions before each test, which then walks them and fetches the
 * matching view template and, where needed, the decoded images. Picture 0 is treated apart, since
 * its images are loose built-in files while the others' come from an archive in a server folder.
 */
#include <gtest/gtest.h>

#include <set>

#include "colouring/Colorizer.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/PictureResources.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/core/ColorDifference.h"
#include "engine/io/Files.h"
#include "engine/io/TextureArchive.h"
#include "engine/render/ImageCodec.h"
#include "host/TestHost.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class BuiltPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
        // A fatal failure here keeps the test body from running, so the loops over the pictures
        // cannot pass on an empty list.
        ASSERT_GE(pictures.size(), 8u);
    }
    // Loads the view that uiMyPicPrefName names. A failed load is recorded as a test failure and
    // an empty template is returned, so the caller carries on with default values.
    PictureViewTemplate View(const Colorizer& c) {
        std::string err;
        std::optional<PictureViewTemplate> v =
            PictureViewTemplate::Load(host.paths(), c.uiMyPicPrefName, &err);
        EXPECT_TRUE(v) << err;
        return v ? *v : PictureViewTemplate{};
    }
    // The folder and the file name are joined with nothing between them, so any separator has to
    // come from ImageFolder. Callers add the extension themselves.
    fs::path Res(const Colorizer& c, const std::string& file) {
        return PictureResources::BuiltIn(host.paths(), PictureResources::ImageFolder(c) + file);
    }
    // The images of a picture's areas and plain images, by file name: beside its other
    // images for picture 0, in its texture archive on the picture server for the others.
    std::map<std::string, Image> Textures(const Colorizer& c) {
        std::map<std::string, Image> out;
        // The outline is among the simple areas but is skipped here; the coverage test loads it on
        // its own.
        auto names = [&](const PictureViewTemplate& v) {
            std::vector<std::string> n;
            for (const auto& p : v.atlasPages) n.push_back(p.fileName);
            for (const auto& p : v.simpleAreas)
                if (p.fileName != v.myOutlineTag) n.push_back(p.fileName);
            return n;
        };
        const PictureViewTemplate v = View(c);
        TextureArchive archive;
        if (c.myIndex != 0) {
            const fs::path file = PictureResources::ServerFolder(host.paths(), "tovanel_wabA_" + c.name) /
                                  PictureResources::ArchiveFileName(c.name);
            EXPECT_TRUE(archive.Open(file)) << file << ": " << archive.error();
        }
        for (const std::string& n : names(v)) {
            Image img;
            if (c.myIndex == 0) {
                img = ImageCodec::Load(Res(c, n + ".png").string());
            } else if (auto bytes = archive.Find(n + ".png")) {
                img = ImageCodec::Decode(bytes->data(), bytes->size());
            }
            // When the archive has no such entry the image stays empty, so this one check catches
            // a missing entry as well as an empty decode.
            EXPECT_FALSE(img.empty()) << c.name << ": " << n;
            out[n] = std::move(img);
        }
        return out;
    }

    // Declared before the pictures so that it is built first and destroyed last.
    test::TestHost host;
    std::vector<std::shared_ptr<Colorizer>> pictures;
};

TEST_F(BuiltPicturesTest, EveryPictureShipsUnderItsDocumentedNames) {
    for (const auto& c : pictures) {
        SCOPED_TRACE(c->name);
        for (const std::string& f :
             {c->myOutlinePicName, c->myColoredPicName, PictureResources::NumberedOutlineName(*c),
              c->myColoredPicName + "_toShare"})
            EXPECT_TRUE(Files::Exists(Res(*c, f + ".png"))) << f;
        const PictureViewTemplate v = View(*c);
        EXPECT_EQ(v.name, c->uiMyPicPrefName);
        EXPECT_EQ(v.myOutlineTag, c->myOutlinePicName);
        EXPECT_GE(v.maxScale.x, 1);
        // One source of colours: the definition the game loads has the drawing's.
        ASSERT_EQ(v.colors.size(), c->colorInds.size());
        // The size check above is fatal because this loop indexes both lists with the same k.
        for (size_t k = 0; k < v.colors.size(); ++k)
            EXPECT_TRUE(Colorizer::SameColor(v.colors[k], c->colorInds[k].color));
        // The wt folder holds a loose file for each area sprite and simple image; the wabA folder
        // holds the coloured picture and the archive that Textures opens.
        const fs::path wt = PictureResources::ServerFolder(host.paths(), "tovanel_wt_" + c->name);
        const fs::path wab = PictureResources::ServerFolder(host.paths(), "tovanel_wabA_" + c->name);
        if (c->myIndex == 0) {
            // The tutorial picture is never downloaded: all of it is built in.
            EXPECT_FALSE(Files::Exists(wt) || Files::Exists(wab));
            EXPECT_TRUE(Files::Exists(PictureResources::BuiltIn(
                host.paths(), "shareData/" + c->myColoredPicName + "_toShare.png")));
        } else {
            EXPECT_TRUE(Files::Exists(wab / (c->myColoredPicName + ".png")));
            for (const auto& a : v.colorAreas)
                EXPECT_TRUE(Files::Exists(wt / (a.mySpriteName + ".png"))) << a.mySpriteName;
            // Unlike Textures, this loop does not skip the outline, so the wt folder must hold it
            // too.
            for (const auto& p : v.simpleAreas)
                EXPECT_TRUE(Files::Exists(wt / (p.fileName + ".png"))) << p.fileName;
        }
        // One less for the outline, which Textures leaves out: 2 pages and 5 simple areas give 6
        // images. The map is keyed by file name, so two entries sharing a name would also make the
        // count fall short.
        EXPECT_EQ(Textures(*c).size(), v.atlasPages.size() + v.simpleAreas.size() - 1);
    }
}

TEST_F(BuiltPicturesTest, PicturesFollowTheAuthoringGuide) {
    std::set<std::string> names;
    for (const auto& c : pictures) {
        SCOPED_TRACE(c->name);
        const PictureViewTemplate v = View(*c);
        const size_t areas = v.colorAreas.size(), colours = c->colorInds.size();
        if (c->myIndex == 0) {
            EXPECT_GE(areas, 6u);
            EXPECT_LE(areas, 10u);
            EXPECT_GE(colours, 3u);
            EXPECT_LE(colours, 4u);
        } else {
            EXPECT_GE(areas, 30u);
            EXPECT_LE(areas, 90u);
            EXPECT_GE(colours, 8u);
            EXPECT_LE(colours, 16u);
        }
        // The server folders are named after the picture, so two pictures with the same name would
        // share theirs.
        EXPECT_TRUE(names.insert(c->name).second);
        std::vector<int> uses(colours, 0);
        for (const auto& a : v.colorAreas) {
            // colorInd counts from 0, while the messages below print colours from 1.
            ++uses[static_cast<size_t>(a.colorInd)];
            EXPECT_GE(a.collider.size(), 1u) << a.name;
            // A collider may consist of several pieces, but none of them may have more than eight
            // points.
            for (const auto& piece : a.collider) EXPECT_LE(piece.size(), 8u) << a.name;
            EXPECT_GT(a.numberSize, 0) << a.name;
        }
        for (size_t k = 0; k < colours; ++k) {
            EXPECT_GT(uses[k], 0) << "colour " << k + 1 << " has no area";
            // Starting at k + 1 compares each pair once; 16 colours make 120 pairs.
            for (size_t j = k + 1; j < colours; ++j)
                EXPECT_GE(ColorDifference::DeltaE2000(c->colorInds[k].color, c->colorInds[j].color), 10.0)
                    << "colours " << k + 1 << " and " << j + 1;
        }
    }
}

TEST_F(BuiltPicturesTest, AreasAndOutlineCoverThePicturesInterior) {
    // At the atlas' resolution: every pixel inside the picture is covered by an area's image
    // or the outline; uncovered pixels may only lie outside, reached from the border.
    for (const auto& c : pictures) {
        SCOPED_TRACE(c->name);
        const PictureViewTemplate v = View(*c);
        const int W = static_cast<int>(v.width), H = static_cast<int>(v.height);
        // Sums the alpha of everything drawn on a pixel. Antialiased edges that meet therefore add
        // up: 100 from one area and 90 from its neighbour make 190, which counts as covered
        // although neither would alone.
        std::vector<int> cover(static_cast<size_t>(W) * H, 0);
        std::map<std::string, Image> tex = Textures(*c);
        for (const auto& a : v.colorAreas) {
            // Indexing the map with an unknown page name inserts an empty image, which the next
            // line turns into a stop.
            const Image& page = tex[v.atlasPages[static_cast<size_t>(a.page)].fileName];
            ASSERT_FALSE(page.empty());
            // The vertical axis flips between view and drawing: the corner with the largest y in
            // the view gives the smallest dy, and rows count down from there.
            const Vec2 topLeft = v.ToDrawing({a.rect.x, a.rect.yMax()});
            ASSERT_EQ(a.atlasRect.width, a.rect.width) << "one atlas pixel per view unit";
            for (int y = 0; y < static_cast<int>(a.atlasRect.height); ++y)
                for (int x = 0; x < static_cast<int>(a.atlasRect.width); ++x) {
                    const int dx = static_cast<int>(topLeft.x) + x, dy = static_cast<int>(topLeft.y) + y;
                    // Fatal, because a rectangle reaching past the view would index outside cover.
                    ASSERT_TRUE(dx >= 0 && dy >= 0 && dx < W && dy < H);
                    cover[static_cast<size_t>(dy) * W + dx] +=
                        page.At(static_cast<int>(a.atlasRect.x) + x, static_cast<int>(a.atlasRect.y) + y)[3];
                }
        }
        // The outline spans the whole view, so once the sizes agree its pixel i lies over entry i
        // of cover.
        const Image outline = ImageCodec::Load(Res(*c, c->myOutlinePicName + ".png").string());
        ASSERT_EQ(outline.width, W);
        ASSERT_EQ(outline.height, H);
        for (int i = 0; i < W * H; ++i)
            cover[static_cast<size_t>(i)] += outline.rgba[static_cast<size_t>(i) * 4 + 3];
        // Flood the uncovered pixels from the border; what it cannot reach is a hole.
        std::vector<uint8_t> outside(static_cast<size_t>(W) * H, 0);
        std::vector<int> stack;
        // Takes a pixel whose summed alpha is below 128 and that is not marked yet. Marking it
        // before it goes on the stack keeps it from being stacked twice, so the flood ends.
        auto push = [&](int x, int y) {
            const size_t i = static_cast<size_t>(y) * W + x;
            if (cover[i] < 128 && !outside[i]) {
                outside[i] = 1;
                stack.push_back(static_cast<int>(i));
            }
        };
        for (int x = 0; x < W; ++x) push(x, 0), push(x, H - 1);
        for (int y = 0; y < H; ++y) push(0, y), push(W - 1, y);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % W, y = i / W;
            // All eight neighbours are tried, so uncovered pixels that touch only at a corner are
            // still connected. The pixel itself is among the nine but is already marked, so push
            // ignores it.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < W && y + dy < H) push(x + dx, y + dy);
        }
        // Both counts must be zero, so no pixel at all may stay below 128. Counting them apart
        // tells a gap enclosed by the picture from one that is open to the border.
        int holes = 0, outsidePixels = 0;
        for (int i = 0; i < W * H; ++i) {
            holes += cover[static_cast<size_t>(i)] < 128 && !outside[static_cast<size_t>(i)];
            outsidePixels += outside[static_cast<size_t>(i)];
        }
        EXPECT_EQ(holes, 0);
        // Every shipped picture is a full scene: nothing of the page shows around it either.
        EXPECT_EQ(outsidePixels, 0);
    }
}

}  // namespace
}  // namespace tv
