// What the download control looks like, idle and part way through a download.
#include "DownloadFixture.h"
#include "engine/io/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"

namespace tv::test {
namespace {

Color PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

class DownloadPictButtonLookTest : public DownloadFixture {
protected:
    DownloadPictButtonLookTest() { window = true; }
};

TEST_F(DownloadPictButtonLookTest, RoundButtonWithItsIconsRingAndPercentage) {
    // A listing that never comes keeps the control busy while the picture is taken.
    StartServer();
    server->listing = [this](const httplib::Request&, httplib::Response&) {
        while (!server->Stopping()) std::this_thread::sleep_for(5ms);
    };
    auto* background = RectTransform::Of(host->scene().CreateGameObject("Background", canvas));
    background->Stretch();
    background->gameObject()->AddComponent<UIImage>()->SetColor({0.10f, 0.11f, 0.17f, 1});
    const DownloadPictButtonLook look =
        DownloadPictButtonLook::Load(DownloadPictButtonLook::DefaultFile(host->paths().AssetDir()));
    PictureServerTuning tuning = TestTuning();
    tuning.limits.stallSeconds = 30;
    GameObject* go = host->scene().Instantiate(DownloadPictButtonTemplate::Make(look, tuning), canvas);
    auto* control = go->GetComponent<DownloadPictButton>();
    control->Init(kOwl, nullptr, nullptr);
    host->Step(2);
    const Image idle = host->Capture();

    control->DownloadPressedAB();
    control->DivideProgress(2);
    control->TellProgressDivided(0.3f, 1);
    host->Step(2);
    ASSERT_EQ(control->status(), DownloadPictButton::Status::InDownload);
    EXPECT_EQ(control->progressionTxt->text(), "15%");
    const Image busy = host->Capture();
    if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS")) {
        ImageCodec::Save(idle, std::string(dir) + "/download_button_idle.png");
        ImageCodec::Save(busy, std::string(dir) + "/download_button_busy.png");
    }

    // 540 x 960 screen: half a pixel per canvas unit, the control in the middle.
    const int cx = 270, cy = 480;
    const float scale = 0.5f;
    const int ring = static_cast<int>((look.size / 2 - 4) * scale);
    const Color disc = PixelAt(idle, cx + static_cast<int>(look.discSize / 2 * scale * 0.8f), cy);
    EXPECT_GT(disc.b, 0.7f) << "the disc shows its colour";
    EXPECT_LT(disc.r, 0.6f);
    const Color arrow = PixelAt(idle, cx, cy - 10);
    EXPECT_GT(arrow.r + arrow.g + arrow.b, 2.7f) << "a white download arrow sits on the disc";
    // At 12 o'clock the ring turns from the dim track to the progress colour once 15 % are in;
    // at 9 o'clock, past the filled part, it is still the track.
    EXPECT_GT(PixelAt(busy, cx + 2, cy - ring).g, PixelAt(idle, cx + 2, cy - ring).g + 0.3f);
    EXPECT_NEAR(PixelAt(busy, cx - ring, cy).g, PixelAt(idle, cx - ring, cy).g, 0.05f);
    // The stop icon: white at the centre, the disc's colour beyond its corner.
    EXPECT_GT(PixelAt(busy, cx, cy).r, 0.9f);
    EXPECT_LT(PixelAt(busy, cx + static_cast<int>(look.iconSize * 0.40f * scale), cy).r, 0.6f);
    // The percentage under the ring: bright text pixels there, none while idle.
    auto brightBelow = [&](const Image& img) {
        int n = 0;
        const int top = cy + static_cast<int>((look.size / 2 + look.textGap) * scale);
        for (int y = top; y < top + static_cast<int>(look.textHeight * scale); ++y)
            for (int x = cx - 60; x < cx + 60; ++x)
                if (PixelAt(img, x, y).r > 0.8f) ++n;
        return n;
    };
    EXPECT_EQ(brightBelow(idle), 0);
    EXPECT_GT(brightBelow(busy), 30);
}

}  // namespace
}  // namespace tv::test
