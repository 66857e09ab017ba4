// The desktop rewarded video: our overlay, timed by the desktop service, played
// headless through the real UI, input and renderer.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/input/PointerScript.h"
#include "engine/platform/DesktopRewardedVideo.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/runtime/VideoOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "host/TestHost.h"

namespace tv::test {
namespace {

// Runs the video service by hand beside a windowed host. The service owns the overlay, the overlay
// draws through the host's engine, and the callback leaves the outcome in result, which stays
// empty while the clip is running.
class VideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHost::Options o;
        o.window = true;
        host = std::make_unique<TestHost>(o);
        auto presenter = std::make_unique<VideoOverlay>(host->engine());
        // The plain pointer is taken before ownership moves into the service; it is valid only as
        // long as video lives.
        overlay = presenter.get();
        // The frame counts in the tests are chosen around these numbers: a 3 s clip that can be
        // skipped after 1 s.
        video = std::make_unique<DesktopRewardedVideo>(DesktopVideoOptions{true, 3.0f, 1.0f}, std::move(presenter));
    }
    void Frames(int n) {
        // Stops as soon as there is a result, so n is an upper limit and not an exact count. The
        // service ticks before the host steps, with the same 1/60 s for each pass.
        for (int i = 0; i < n && !result; ++i) {
            video->Tick(1.0f / 60.0f);
            host->Step();
        }
    }
    void Show() {
        ASSERT_TRUE(video->IsReady());
        video->Show([this](RewardedVideoResult r) { result = r; });
        ASSERT_TRUE(video->IsShowing());
    }

    // Members are destroyed in reverse order, so video and its overlay go before the host whose
    // engine they use. Keep host declared first.
    std::unique_ptr<TestHost> host;
    VideoOverlay* overlay = nullptr;
    std::unique_ptr<DesktopRewardedVideo> video;
    std::optional<RewardedVideoResult> result;
};

TEST_F(VideoOverlayTest, WatchedToTheEndFinishesAndTakesTheOverlayDown) {
    Show();
    Frames(30);
    ASSERT_NE(overlay->root(), nullptr);
    // The clip is on screen: the middle of the frame is lit, not the dark shade.
    Image img = host->Capture();
    ASSERT_FALSE(img.empty());
    if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS")) ImageCodec::Save(img, std::string(dir) + "/video_overlay.png");
    const uint8_t* mid = img.At(img.width / 2, img.height / 2 - 20);
    EXPECT_GT(mid[0] + mid[1] + mid[2], 60);
    // With the 30 frames before, this allows up to 230 frames, about 3.8 s, which is enough to
    // pass the 3 s end.
    Frames(200);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, RewardedVideoResult::Finished);
    host->Step();
    EXPECT_EQ(overlay->root(), nullptr);
    EXPECT_FALSE(video->IsShowing());
}

TEST_F(VideoOverlayTest, SkipButtonAppearsOnceAllowedAndSkips) {
    Show();
    // 20 frames are a third of a second, before skipping is allowed; the 60 after them bring the
    // clip to about 1.3 s, past that point but well before the end.
    Frames(20);
    ASSERT_NE(overlay->skipButton(), nullptr);
    EXPECT_FALSE(overlay->skipButton()->gameObject()->activeSelf()) << "no skipping in the first second";
    Frames(60);
    Button* skip = overlay->skipButton();
    ASSERT_TRUE(skip->gameObject()->activeInHierarchy());
    host->Step();  // lay it out

    Vec2 c[4];
    RectTransform::Of(skip->gameObject())->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their average is the centre of the button.
    Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Window* w = host->runtime().window();
    // The corners count y up from the bottom and the pointer counts down from the top, hence the
    // flip: on a 960 high window, y 900 becomes 60.
    host->pointer().Tap({centre.x, static_cast<float>(w->drawableHeight()) - centre.y});
    Frames(10);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, RewardedVideoResult::Skipped);
}

TEST(VideoOverlayConfig, NoVideoConfiguredMeansNotFound) {
    DesktopRewardedVideo none(DesktopVideoOptions{false, 3.0f, 1.0f}, nullptr);
    std::optional<RewardedVideoResult> r;
    EXPECT_FALSE(none.IsReady());
    // No Tick follows, so the callback has to come from within Show itself. The null presenter
    // shows that this path needs no overlay.
    none.Show([&](RewardedVideoResult x) { r = x; });
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, RewardedVideoResult::NotFound);
}

}  // namespace
}  // namespace tv::test
