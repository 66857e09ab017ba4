/*
 * Checks the picture builder by its finished output: repeatable bytes, a view that recomposes into
 * the finished image, unpainted area files and a raw pixel export. The tests read the folder named
 * by TOVANEL_GENERATED_DIR, so the build step must have filled it first. Whatever they write goes
 * to temporary folders, and only the first test runs the builder again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "AreaFiles.h"
#include "BuildRun.h"
#include "PngFile.h"
#include "RawExport.h"
#include "ViewComposer.h"
#include "engine/io/Files.h"
#include "platform/TempDir.h"

namespace tvpic {
namespace {

namespace fs = std::filesystem;

// Reads the files under five output folders into memory, keyed by their path relative to root, so
// that trees in different places can be compared. Anything else in root is ignored, and a folder
// that does not exist simply adds no keys.
std::map<std::string, std::vector<uint8_t>> Tree(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* sub : {"images_colorizer", "ColPicUI", "pictures", "picture_server", "shareData"}) {
        if (!fs::exists(root / sub)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / sub))
            if (e.is_regular_file())
                files[fs::relative(e.path(), root).string()] = *tv::Files::ReadBytes(e.path());
    }
    return files;
}

// Each error in the report becomes a test failure of its own, so the reasons are shown and not
// just the false result.
bool BuildInto(const fs::path& out, int jobs) {
    BuildRun::Options o;
    o.pictures = fs::path(TOVANEL_ASSET_DIR) / "pictures";
    o.out = out;
    o.jobs = jobs;
    BuildRun::Report r;
    const bool ok = BuildRun::Run(o, r);
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    return ok;
}

// The shipped pictures as the build step wrote them into the build folder.
const fs::path& Built() {
    static const fs::path dir = TOVANEL_GENERATED_DIR;
    return dir;
}

TEST(PictureBuildTest, TwoBuildsGiveTheSameBytes) {
    // A fresh run on one thread against the build step's run on every processor.
    tv::test::TempDir again;
    ASSERT_TRUE(BuildInto(again.path(), 1));
    const auto a = Tree(Built()), b = Tree(again.path());
    // Two nearly empty trees would match without proving anything.
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a.size(), b.size());
    // With equal counts, finding each name of one tree in the other means that both hold the same
    // names.
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its bytes.
        EXPECT_TRUE(b.at(name) == bytes) << name << " differs between two builds";
    }
}

TEST(PictureBuildTest, TheViewPutBackTogetherIsTheFinishedPicture) {
    // Every area cut from its atlas page and tinted, plus the outline and decorations, gives
    // the finished image the builder drew straight from the drawing.
    const nlohmann::json list =
        nlohmann::json::parse(*tv::Files::ReadText(Built() / "pictures" / "pictures.json"));
    int index = 0;
    for (const auto& f : list["pictures"]) {
        const std::string file = f.get<std::string>();
        SCOPED_TRACE(file);
        std::string err;
        const std::optional<RgbaImage> composed = ViewComposer::Compose(Built(), file, true, &err);
        ASSERT_TRUE(composed) << err;
        const nlohmann::json def = nlohmann::json::parse(*tv::Files::ReadText(Built() / "pictures" / file));
        // An image folder is named by the picture's place in the list and then its name, as in
        // 0Tutorial, so index must step exactly once per entry.
        const fs::path res =
            Built() / "images_colorizer" / (std::to_string(index++) + def["name"].get<std::string>());
        const std::optional<RgbaImage> finished =
            PngFile::Read(res / (def["myColoredPicName"].get<std::string>() + ".png"));
        ASSERT_TRUE(finished);
        // The loop below indexes both pixel buffers with the same i, so a difference in size has
        // to stop the test here.
        ASSERT_EQ(composed->w, finished->w);
        ASSERT_EQ(composed->h, finished->h);
        long off = 0;
        int worst = 0;
        for (size_t i = 0; i < composed->px.size(); ++i) {
            // Every fourth byte is alpha and is left out; only the colour channels are compared.
            if (i % 4 == 3) continue;
            const int d = std::abs(int(composed->px[i]) - int(finished->px[i]));
            worst = std::max(worst, d);
            // Counts channels, not pixels, so one wrong pixel can add three. For a 1080 x 1350
            // image the limit is 1,458,000 / 500 = 2916.
            off += d > 24;
        }
        // Blending order differs on antialiased edges; nothing else may.
        EXPECT_LT(off, composed->w * composed->h / 500) << "worst channel difference " << worst;
    }
}

TEST(PictureBuildTest, AreaFilesAreWrittenUnpaintedForEveryView) {
    tv::test::TempDir data;
    std::string err;
    int written = 0;
    ASSERT_TRUE(AreaFiles::WriteUnpainted(Built(), data.path(), &err, &written)) << err;
    // One file per view, so this number has to follow the number of shipped pictures.
    EXPECT_EQ(written, 8);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((data.path() / "CA_Pic3Owl.xml").c_str()));
    const nlohmann::json view =
        nlohmann::json::parse(*tv::Files::ReadText(Built() / "ColPicUI" / "Pic3Owl.json"));
    int k = 0;
    for (pugi::xml_node n : doc.child("ColorAreas").child("CAList").children("ColorArea")) {
        EXPECT_EQ(n.attribute("index").as_int(), k);
        EXPECT_EQ(n.attribute("colorIndex").as_int(),
                  view["colorAreas"][static_cast<size_t>(k)]["colorInd"].get<int>());
        EXPECT_STREQ(n.attribute("manColored").as_string(), "0");
        ++k;
    }
    // Catches a file with too few entries or none. In pugixml a missing element gives a null node
    // without children, so the loop would run zero times and check nothing.
    EXPECT_EQ(k, static_cast<int>(view["colorAreas"].size()));
}

TEST(PictureBuildTest, RawExportWritesThePixels) {
    tv::test::TempDir dir;
    const fs::path png = Built() / "images_colorizer" / "0Tutorial" / "tutorial_outline.png";
    std::string format, err;
    const size_t bytes = RawExport::Export(png, dir.path(), &format, &err);
    const std::optional<RgbaImage> img = PngFile::Read(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(bytes, static_cast<size_t>(img->w) * img->h * 4) << err;
    EXPECT_EQ(format, "RGBA8 " + std::to_string(img->w) + "x" + std::to_string(img->h));
    // The export keeps the PNG's stem, changes the extension to .rgba and holds the bare pixels
    // with no header.
    EXPECT_TRUE(*tv::Files::ReadBytes(dir / "tutorial_outline.rgba") == img->px);
    // A missing source is reported by a size of 0.
    EXPECT_EQ(RawExport::Export(dir / "missing.png", dir.path(), &format, &err), 0u);
}

}  // namespace
}  // namespace tvpic
