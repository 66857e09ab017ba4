// Painting killed at a random paint: every paint that had reached the disk is there after a
// restart, nothing painted that was not, and the files parse.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <random>
#include <thread>

#include "ColouringFixture.h"

namespace tv::test {
namespace {

constexpr int kOwl = 3;

// What the child tells after every paint.
struct Report {
    int paints = 0;
    int saved = 0;  // 1 when every save of those paints was on disk at that moment
};

bool ReadAll(int fd, void* data, size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

void WriteAll(int fd, const void* data, size_t n) {
    if (::write(fd, data, n) != static_cast<ssize_t>(n)) _exit(3);
}

/// The areas in the order the child paints them: colour by colour, each in view order.
std::vector<int> PaintingOrder(const PictureViewTemplate& t) {
    std::vector<int> out;
    for (size_t c = 0; c < t.colors.size(); ++c)
        for (size_t k = 0; k < t.colorAreas.size(); ++k)
            if (t.colorAreas[k].colorInd == static_cast<int>(c)) out.push_back(static_cast<int>(k));
    return out;
}

[[noreturn]] void PaintUntilKilled(int out) {
    {
        ColouringHost h;
        const std::string dir = h.host->dataDir().string();
        const uint32_t len = static_cast<uint32_t>(dir.size());
        WriteAll(out, &len, sizeof len);
        WriteAll(out, dir.data(), dir.size());
        PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
        if (!h.Open(kOwl)) _exit(4);
        UIPictureColorizer* v = h.view();
        Report r;
        for (int k : PaintingOrder(*v->viewTemplate)) {
            ColorArea* a = h.area(static_cast<size_t>(k));
            if (v->currentCIIndex != a->colorInd) h.TapSwatch(h.EntryOf(a->colorInd));
            h.Tap(h.NumberPoint(static_cast<size_t>(k)));
            if (!a->manuallyColored) _exit(5);
            ++r.paints;
            r.saved = v->PendingSaves() == 0 ? 1 : 0;
            WriteAll(out, &r, sizeof r);
        }
    }
    _exit(0);
}

TEST(SaveKillTest, EveryPaintOnDiskBeforeAKillIsThereAfterARestart) {
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PictureViewTemplate t = ViewOf(kOwl);
    const std::vector<int> order = PaintingOrder(t);
    for (int round = 0; round < 3; ++round) {
        const int target = std::uniform_int_distribution<int>(2, static_cast<int>(order.size()) - 2)(rng);
        SCOPED_TRACE("killed at paint " + std::to_string(target));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            PaintUntilKilled(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        uint32_t len = 0;
        ASSERT_TRUE(ReadAll(pipeFds[0], &len, sizeof len));
        std::string dir(len, '\0');
        ASSERT_TRUE(ReadAll(pipeFds[0], dir.data(), len));
        Report r, last;
        int durable = 0;
        while (ReadAll(pipeFds[0], &r, sizeof r)) {
            last = r;
            if (r.saved) durable = r.paints;
            if (r.paints >= target) break;
        }
        // A moment later, so that the kill lands in the middle of the next saves.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own: " << status;
        ASSERT_GE(last.paints, target);

        // Both files parse as they are.
        const fs::path data(dir);
        pugi::xml_document areas, ids;
        ASSERT_TRUE(areas.load_file(ColorAreaFiles::AreaFile(data, t.name).c_str()));
        ASSERT_TRUE(ids.load_file(ColorAreaFiles::OrderFile(data, t.name).c_str()));
        EXPECT_TRUE(areas.child("ColorAreas").child("CAList"));
        EXPECT_TRUE(ids.child("IDsOrder"));

        // The game started again on that folder.
        {
            ColouringHost h;
            for (const auto& f : fs::directory_iterator(data))
                if (f.path().extension() == ".xml")
                    fs::copy_file(f.path(), h.host->dataDir() / f.path().filename());
            fs::copy(data / "BundleNResDir", h.host->dataDir() / "BundleNResDir",
                     fs::copy_options::recursive);
            h.host->settings().SetInt("Owl_pic", 1);
            h.host->settings().SetInt("zoomTutShown", 1);
            ASSERT_TRUE(h.Open(kOwl));
            UIPictureColorizer* v = h.view();
            const int painted = v->caManuallyColoredCount;
            EXPECT_GE(painted, durable) << "a paint that was on disk is gone";
            EXPECT_LE(painted, last.paints + 1) << "more painted than was painted";
            for (int i = 0; i < static_cast<int>(order.size()); ++i)
                EXPECT_EQ(h.area(static_cast<size_t>(order[static_cast<size_t>(i)]))->manuallyColored,
                          i < painted)
                    << "paint " << i;
            // The order file holds the paints in their order, at most one behind the areas.
            const std::vector<int>& replay = v->colorizedIdsOrder;
            EXPECT_GE(static_cast<int>(replay.size()), std::min(durable, painted - 1));
            for (size_t i = 0; i < replay.size() && i < order.size(); ++i)
                EXPECT_EQ(replay[i], order[i]) << i;
            for (const auto& f : fs::directory_iterator(h.host->dataDir()))
                EXPECT_EQ(f.path().filename().string().find("malformed"), std::string::npos) << f.path();
        }
        fs::remove_all(data);
    }
}

}  // namespace
}  // namespace tv::test
