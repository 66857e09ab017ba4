// A whole picture painted as a player paints it: each colour chosen on its swatch, each of
// its areas tapped where its number is; then the picture opened again.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>

#include "ColouringFixture.h"
#include "colouring/ColorAreaFiles.h"
#include "colouring/view/ColorizerFinishedPanel.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/RawImage.h"

namespace tv::test {
namespace {

// What a run leaves in its data folder for the next one: the state files and the download.
void CarryOver(const fs::path& from, const fs::path& to) {
    for (const auto& f : fs::directory_iterator(from)) {
        const std::string n = f.path().filename().string();
        if (n.ends_with(".xml")) fs::copy_file(f.path(), to / n, fs::copy_options::overwrite_existing);
    }
    fs::copy(from / "BundleNResDir", to / "BundleNResDir", fs::copy_options::recursive);
}

TEST(WholePictureTest, PaintedByTapsThenReopenedReplaysInOrderAndShowsItFinished) {
    constexpr int kOwl = 3;
    std::vector<int> order;
    const fs::path keep = fs::temp_directory_path() / ("tovanel-whole-" + std::to_string(::getpid()));
    fs::remove_all(keep);
    fs::create_directories(keep);
    std::string picName;
    {
        ColouringHost h;
        PreparePicture(h.host->dataDir(), h.host->settings(), kOwl);
        ASSERT_TRUE(h.Open(kOwl));
        UIPictureColorizer* v = h.view();
        const size_t areas = v->colorAreas.size();
        ASSERT_GT(areas, 30u);
        const int colours = static_cast<int>(v->forPaletteColors.size());
        for (int ci = 0; ci < static_cast<int>(v->myColorizer->colorInds.size()); ++ci) {
            const int entry = h.EntryOf(ci);
            ASSERT_GE(entry, 0) << "colour " << ci + 1 << " has areas to paint";
            // The last colour is chosen for the player when the one before it is finished.
            if (v->currentCIIndex != ci) h.TapSwatch(entry);
            ASSERT_EQ(v->currentCIIndex, ci) << "swatch " << ci + 1;
            for (size_t k = 0; k < areas; ++k) {
                ColorArea* a = h.area(k);
                if (a->colorInd != ci) continue;
                h.Tap(h.NumberPoint(k));
                ASSERT_TRUE(a->manuallyColored)
                    << a->mySpriteName << " (colour " << ci + 1 << ") took no paint";
                order.push_back(static_cast<int>(k));
            }
        }
        EXPECT_EQ(v->caManuallyColoredCount, static_cast<int>(areas));
        EXPECT_TRUE(v->myColorizer->IsTotallyPainted());
        EXPECT_EQ(v->colorizedIdsOrder, order);
        EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), static_cast<int>(areas));
        EXPECT_EQ(h.sounds.Count(SoundName::TargetAchieved), 1);
        EXPECT_EQ(h.palette()->ActiveColorsCount(), 0);
        EXPECT_EQ(colours, static_cast<int>(v->myColorizer->colorInds.size()));
        // The finished display opens and takes the picture over, coloured again from white.
        ColorizerSceneManager* m = h.manager();
        ASSERT_TRUE(m->pictureColoredPanel);
        EXPECT_TRUE(m->pictureColoredPanel->activeSelf());
        h.host->AdvanceRealtime(1.0);
        EXPECT_EQ(m->colorizerFinishedPanel->myColPicUI.get(), v);
        EXPECT_TRUE(v->slowColoringRunning);
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS")) {
            h.host->Advance(4);
            ImageCodec::Save(h.host->Capture(), std::string(dir) + "/colouring_finished.png");
        }
        picName = v->myColorizer->name;
        h.manager()->Return();  // saves on the way out
        CarryOver(h.host->dataDir(), keep);
    }

    // A second run of the game on that data folder.
    ColouringHost h;
    CarryOver(keep, h.host->dataDir());
    fs::remove_all(keep);
    h.host->settings().SetInt(picName + "_pic", 1);
    h.host->settings().SetInt("zoomTutShown", 1);
    ASSERT_TRUE(h.Open(kOwl, false));
    UIPictureColorizer* v = h.view();
    ASSERT_TRUE(v->myColorizer->IsTotallyPainted());
    EXPECT_EQ(v->colorizedIdsOrder, order);
    // Frame by frame, when each area starts to take its colour again.
    std::vector<int> began(order.size(), -1);
    // Until the images are in place (worker threads, on the clock) the replay waits; then
    // its 3.2 s.
    int frames = 60 * 6;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frame = 0; frame < frames; ++frame) {
        if (!v->slowColoringAllowed && std::chrono::steady_clock::now() < until) {
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (size_t i = 0; i < order.size(); ++i)
            if (began[i] < 0 && h.area(static_cast<size_t>(order[i]))->myRawImage->color() != Color::White())
                began[i] = frame;
        h.host->Step();
    }
    // One after another in the order they were painted, 3.2 s spread over the paints (0.2 s
    // at most between two), each pause ending on the first frame past it.
    const float pause = std::min(3.2f / static_cast<float>(order.size()), 0.2f) * 60;
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(began[i], 0) << "area " << order[i] << " never took its colour";
        if (i == 0) continue;
        EXPECT_GE(began[i] - began[i - 1], std::floor(pause)) << "paint " << i << " replayed too soon";
        EXPECT_LE(began[i] - began[i - 1], std::ceil(pause)) << "paint " << i << " replayed too late";
    }
    for (size_t k = 0; k < v->colorAreas.size(); ++k)
        EXPECT_EQ(h.area(k)->myRawImage->color(), h.area(k)->colorMain) << "area " << k;
    // Shown as finished: in its frame, nothing to pick or zoom, the painted strip instead of the palette.
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->allPaintedOverPanel->gameObject()->activeSelf());
    EXPECT_EQ(m->allPaintedOverPanel->myColPicUI.get(), v);
    EXPECT_TRUE(m->allPaintedPanel->activeSelf());
    EXPECT_FALSE(m->paletteRoot->activeSelf());
    EXPECT_FALSE(m->graphicRaycasterHelper->checkHitsAgainstColorPic);
    EXPECT_FALSE(v->zoomingAllowed);
    h.Tap(h.NumberPoint(0));
    EXPECT_EQ(h.sounds.Count(SoundName::ColorAreaPainted), 0);
}

}  // namespace
}  // namespace tv::test
