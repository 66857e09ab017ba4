// What a change of scene gives back: decoded pictures nobody shows any more (beyond a small
// reserve of recent ones), and the allocator's free pages; and the allocator set up so that
// large blocks go back to the system as soon as they are freed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/MemoryRelease.h"
#include "engine/runtime/Runtime.h"
#include "host/TestHost.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVANEL_MEMORY_TEST_SANITIZED 1
#endif
#endif

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Keeps the allocator's work where the optimiser cannot drop it.
[[maybe_unused]] void Touch(void* p, size_t n) {
    std::memset(p, 1, n);
    asm volatile("" : : "r"(p) : "memory");
}

[[maybe_unused]] long RssAnonKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
    return -1;
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tovanel-mem-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    /// A side x side picture saved as PNG; decoded it takes side * side * 4 bytes.
    fs::path Write(const std::string& name, int side) {
        Image img;
        img.width = img.height = side;
        img.rgba.assign(static_cast<size_t>(side) * side * 4, 200);
        const fs::path file = dir / (name + ".png");
        EXPECT_TRUE(ImageCodec::Save(img, file.string()));
        return file;
    }
    /// Asks for each file, waits for the decodes and makes their textures, holding nothing;
    /// the requests stay watched.
    std::vector<std::weak_ptr<PendingTexture>> Show(AsyncTextureLoader& loader,
                                                    const std::vector<fs::path>& files) {
        std::vector<std::shared_ptr<PendingTexture>> asked;
        for (const fs::path& f : files) asked.push_back(loader.Load(f));
        loader.WaitAll();
        for (auto& p : asked) EXPECT_NE(p->Take(), nullptr);
        return {asked.begin(), asked.end()};
    }
    fs::path dir;
};

TEST_F(PictureFiles, TrimForgetsOnlyPicturesNobodyHolds) {
    AsyncTextureLoader loader(1);
    const fs::path a = Write("a", 16), b = Write("b", 16), c = Write("c", 16), missing = dir / "later.png";
    std::shared_ptr<PendingTexture> heldRequest = loader.Load(a);
    std::shared_ptr<PendingTexture> forTexture = loader.Load(b);
    std::shared_ptr<PendingTexture> dropped = loader.Load(c);
    std::shared_ptr<PendingTexture> failed = loader.Load(missing);
    loader.WaitAll();
    ASSERT_TRUE(failed->failed());
    std::shared_ptr<Texture> heldTexture = forTexture->Take();
    ASSERT_NE(dropped->Take(), nullptr);
    const int texturesBefore = Texture::LiveCount();
    forTexture.reset();
    dropped.reset();
    failed.reset();
    EXPECT_EQ(loader.unheldBytes(), 16u * 16 * 4);  // c's texture alone

    loader.Trim(0);
    EXPECT_EQ(loader.kept(), 2u) << "the request held and the one whose texture is shown stay";
    EXPECT_EQ(Texture::LiveCount(), texturesBefore - 1) << "c's texture is freed with it";
    EXPECT_EQ(loader.Load(a), heldRequest);
    EXPECT_EQ(loader.Load(b)->Take(), heldTexture);

    // A file that could not be read is read again once it is there.
    Write("later", 8);
    std::shared_ptr<PendingTexture> again = loader.Load(missing);
    loader.WaitAll();
    EXPECT_FALSE(again->failed());
    EXPECT_NE(again->Take(), nullptr);

    again.reset();
    heldRequest.reset();
    heldTexture.reset();
    loader.Trim(0);
    EXPECT_EQ(loader.kept(), 0u);
}

TEST_F(PictureFiles, UnheldPicturesStayWithinTheirBytesTheMostRecentlyAskedFirst) {
    constexpr size_t kEach = 16 * 16 * 4;
    struct Case {
        const char* what;
        size_t keepBytes;
        const char* kept;  // of e0..e3, asked in that order, then e1 and e3 again
    };
    const Case cases[] = {
        {"room for all", 4 * kEach, "0123"},
        {"room for two and a half: the least recently asked go first", 2 * kEach + kEach / 2, "13"},
        {"room for none", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AsyncTextureLoader loader(1);
        std::vector<fs::path> files;
        for (int i = 0; i < 4; ++i) files.push_back(Write("e" + std::to_string(i), 16));
        const auto requests = Show(loader, files);
        Show(loader, {files[1], files[3]});
        loader.Trim(k.keepBytes);
        loader.Trim(k.keepBytes);  // again: what fits stays
        // Nobody else holds them: a request alive is one the loader kept.
        std::string kept;
        for (int i = 0; i < 4; ++i)
            if (!requests[static_cast<size_t>(i)].expired()) kept += static_cast<char>('0' + i);
        EXPECT_EQ(kept, k.kept);
        EXPECT_LE(loader.unheldBytes(), k.keepBytes);
    }
}

// A scene that shows its pictures while it is open.
class PictureHolder : public Behaviour {
public:
    static inline std::vector<fs::path> files;
    std::vector<std::shared_ptr<PendingTexture>> pictures;
    void Awake() override {
        for (const fs::path& f : files) pictures.push_back(engine().Get<AsyncTextureLoader>()->Load(f));
    }
};

TEST_F(PictureFiles, ChangeOfSceneGivesBackOnceTheSceneLeftIsGoneAndNotBehindALoadingScreen) {
    PictureHolder::files = {Write("shown", 16)};
    Engine engine;
    AsyncTextureLoader loader(1);
    engine.Provide<AsyncTextureLoader>(&loader);
    MemoryRelease release(&loader, 0);  // keeps nothing nobody holds
    engine.AddSystem(&release);
    engine.scenes().Register("Shows",
                             [](Scene& s) { s.CreateGameObject("p")->AddComponent<PictureHolder>(); });
    engine.scenes().Register("Empty", [](Scene&) {});
    engine.scenes().Register("Wait", [](Scene&) {});

    engine.scenes().LoadScene("Shows");
    engine.Tick(1.0 / 60);
    loader.WaitAll();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(release.releases(), 1);
    EXPECT_EQ(loader.kept(), 1u) << "the scene that shows it holds it";

    // Through a loading screen: nothing goes back until the scene after it is active.
    release.PassThrough("Wait");
    engine.scenes().LoadScene("Wait");
    engine.Tick(1.0 / 60);
    EXPECT_EQ(release.releases(), 1);
    EXPECT_EQ(loader.kept(), 1u);
    engine.scenes().LoadScene("Empty");
    engine.Tick(1.0 / 60);
    EXPECT_EQ(release.releases(), 2);
    EXPECT_EQ(loader.kept(), 0u) << "released after the scene holding it was destroyed";
    engine.Tick(1.0 / 60);
    EXPECT_EQ(release.releases(), 2) << "once per change, not per frame";
    engine.scenes().UnloadAll();
    engine.RemoveSystem(&release);
}

TEST_F(PictureFiles, TheRuntimeKeepsTheMostRecentPicturesWithinItsReserve) {
    // Two pictures of 4 MB each: the reserve has room for one of them.
    static_assert(MemoryRelease::kUnheldPictureBytes >= 4u << 20 &&
                  MemoryRelease::kUnheldPictureBytes < 8u << 20);
    PictureHolder::files = {Write("older", 1024), Write("newer", 1024)};
    TestHost host;
    host.engine().scenes().Register("Shows",
                                    [](Scene& s) { s.CreateGameObject("p")->AddComponent<PictureHolder>(); });
    const MemoryRelease* release = host.engine().Get<MemoryRelease>();
    AsyncTextureLoader* loader = host.engine().Get<AsyncTextureLoader>();
    ASSERT_NE(release, nullptr);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(host.Load("Shows"));
    loader->WaitAll();
    host.Step();
    ASSERT_EQ(loader->kept(), 2u);
    const int before = release->releases();

    for (int i = 0; i < 20; ++i) ASSERT_TRUE(host.Load("Empty"));
    EXPECT_EQ(loader->kept(), 1u) << "the newer one stays for the way back";
    EXPECT_EQ(release->releases(), before + 20);
    // The game's loading screen is passed through.
    ASSERT_TRUE(host.Load("Loading"));
    EXPECT_EQ(release->releases(), before + 20);
}

#if defined(__GLIBC__) && !defined(TOVANEL_MEMORY_TEST_SANITIZED)

TEST(MemoryRelease, FreedHeapGoesBackToTheSystem) {
    // 48 MB in blocks small enough for the heap; every other one is freed, so the freed ones
    // sit between live ones and no trim of the heap's top can return them.
    constexpr size_t kBlock = 64 * 1024, kBlocks = 768;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        Touch(blocks.back(), kBlock);
    }
    const long full = RssAnonKb();
    for (size_t i = 0; i < kBlocks; i += 2) std::free(blocks[i]);
    const long freed = RssAnonKb();
    ASSERT_TRUE(MemoryRelease::ReleaseFreeHeap());
    const long released = RssAnonKb();
    for (size_t i = 1; i < kBlocks; i += 2) std::free(blocks[i]);
    EXPECT_GT(freed, full - 4 * 1024) << "glibc keeps freed blocks between live ones";
    EXPECT_LT(released, freed - 16 * 1024) << "the release returns their pages";
}

TEST(MemoryRelease, AfterTuningLargeBlocksAreMappedWhateverWasFreedBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process: the tuning is for the whole program and tests leave it alone.
    EXPECT_EXIT(
        {
            TuneAllocator();
            void* big = std::malloc(8u << 20);
            Touch(big, 8u << 20);
            std::free(big);
            // Untuned, freeing the 8 MB block raises glibc's threshold, and this one comes
            // from the heap, where its pages stay once it is freed.
            void* picture = std::malloc(2u << 20);
            Touch(picture, 2u << 20);
            const bool mapped = mallinfo2().hblks >= 1;
            std::free(picture);
            std::_Exit(mapped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
}  // namespace tv::test
