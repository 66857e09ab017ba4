// Built-in images decoded ahead on worker threads must be the images a plain load gives,
// with the same fallbacks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"

namespace tv::test {
namespace {

// Gives each test a Paths that points at two temporary folders, one for generated art and one for
// authored assets, so the pictures a test writes are the ones its Resources can find there.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "tovanel-res-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        std::filesystem::create_directories(dir / "gen" / "sprites");
        std::filesystem::create_directories(dir / "assets");
        paths.SetGeneratedDir(dir / "gen");
        paths.SetAssetDir(dir / "assets");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    /// A w x h picture whose every pixel differs from its neighbours, saved as PNG.
    Image Write(const std::filesystem::path& file, int w, int h, uint8_t seed) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba.resize(static_cast<size_t>(w) * h * 4);
        // The bytes wrap at 256. With seed 0 the first pixel is 0, 7, 14, 21 and the next 28, 35,
        // 42, 49; another seed shifts them all. PNG is lossless, so the returned image can be
        // compared byte for byte with a loaded one.
        for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 7 + seed);
        EXPECT_TRUE(ImageCodec::Save(img, file.string()));
        return img;
    }
    std::filesystem::path dir;
    Paths paths;
};

TEST_F(ResourcesTest, PrefetchedImagesAreThePlainOnesWithTheSameFallbacks) {
    std::vector<Image> written;
    // Size and seed both change with i, from 20 x 9 to 111 x 16, so a picture handed out under the
    // wrong name cannot match.
    for (int i = 0; i < 8; ++i)
        written.push_back(
            Write(dir / "gen" / "sprites" / ("s" + std::to_string(i) + ".png"), 20 + i * 13, 9 + i, i));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // prefetch starts.
    std::ofstream(dir / "gen" / "sprites" / "broken.png") << "not a picture";
    const Image authored = Write(dir / "assets" / "authored.png", 5, 6, 99);

    Resources prefetched(paths);
    // Nothing waits for the workers here, so the loads below may ask for a picture that is still
    // being decoded.
    prefetched.PrefetchGenerated();
    Resources plain(paths);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "s" + std::to_string(i);
        auto a = prefetched.LoadTexture(name, true);
        auto b = plain.LoadTexture(name, true);
        ASSERT_NE(a->pixels(), nullptr);
        EXPECT_EQ(a->pixels()->rgba, written[static_cast<size_t>(i)].rgba);
        EXPECT_EQ(a->pixels()->rgba, b->pixels()->rgba);
        EXPECT_EQ(a->name(), name);
        // Compares pointers: asking again by name must give the same texture object.
        EXPECT_EQ(prefetched.LoadTexture(name), a) << "loaded once, then shared";
    }
    // A broken file gives the small white stand-in either way; names outside the art load as before.
    for (Resources* r : {&prefetched, &plain}) {
        auto broken = r->LoadTexture("broken", true);
        EXPECT_EQ(broken->width(), 4);
        EXPECT_EQ(broken->AlphaAt(1, 1), 255);
        auto a = r->LoadTexture("authored", true);
        EXPECT_EQ(a->pixels()->rgba, authored.rgba);
    }
}

TEST_F(ResourcesTest, GoingAwayWhileDecodingIsSafe) {
    for (int i = 0; i < 6; ++i)
        Write(dir / "gen" / "sprites" / ("big" + std::to_string(i) + ".png"), 300, 300, i);
    // r is destroyed at the end of each round, possibly with decodes still running. Round 1 first
    // loads one picture; the others leave without asking for any. There is nothing to compare: the
    // test passes if each destruction returns without a crash.
    for (int round = 0; round < 3; ++round) {
        Resources r(paths);
        r.PrefetchGenerated();
        if (round == 1) r.LoadTexture("big0");
    }
}

}  // namespace
}  // namespace tv::test
