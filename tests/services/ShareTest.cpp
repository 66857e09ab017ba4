/*
 * Runs ShareManager against a fake share service and checks both the request it hands over and the
 * pixels of the files it writes. A share of the screen first prepares the scene, by showing the
 * panel or calling PrepareSceneForShare; the next Step captures the frame, undoes the preparation
 * and passes on the file with its text. Those tests therefore step the host before they read the
 * fake's shares. Sharing or saving a finished file, and sharing from the rate panel, is done
 * within the call. The link that ends each text comes from the build's configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "host/TestHost.h"
#include "services/IShareAbleScreen.h"
#include "services/ShareManager.h"
#include "shell/NotificationsPanel.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Each channel is fully on or off, so pixels can be compared exactly after the trip through an
// image file.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Compares red, green and blue without tolerance and leaves alpha out.
bool Is(const uint8_t* px, Color c) {
    return px[0] == Color::ToByte(c.r) && px[1] == Color::ToByte(c.g) && px[2] == Color::ToByte(c.b);
}

/// Paints its image white while a capture is taken.
class Tidy : public Behaviour, public IShareAbleScreen {
public:
    // Must be set before a share, since both methods below write to it.
    Ref<UIImage> image;
    int prepared = 0, returned = 0;
    void PrepareSceneForShare() override {
        ++prepared;
        image->SetColor(kWhite);
    }
    void ReturnSceneToDefault() override {
        ++returned;
        // Blue is the colour the top band starts with, so this puts the scene back as it was.
        image->SetColor(kBlue);
    }
};

/// A 1080 × 1920 screen in three bands - red below y 420, green up to y 1500, blue above -
/// and a white share panel in the middle, hidden.
class ShareTest : public ::testing::Test {
protected:
    static TestHost::Options Options() {
        TestHost::Options o;
        // These tests read rendered frames, so they ask for a window.
        o.window = true;
        o.width = 1080;
        o.height = 1920;
        return o;
    }

    void SetUp() override {
        Scene& s = host.scene();
        s.BeginBuild();
        GameObject* canvas = s.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        // The bands are given as fractions of the height from the bottom. The green one runs from
        // 420 to 1500, which is 1080 pixels, as high as the screen is wide, so it matches the
        // best-score square exactly.
        Band(canvas, "Bottom", 0, 420.0f / 1920, kRed);
        Band(canvas, "Middle", 420.0f / 1920, 1500.0f / 1920, kGreen);
        top = Band(canvas, "Top", 1500.0f / 1920, 1, kBlue);
        // Created after the bands and under the same canvas, so that it is drawn over them.
        GameObject* panel = s.CreateGameObject("SharePanel", canvas->transform());
        RectTransform::Of(panel)->SetSizeDelta({200, 200});
        panel->AddComponent<UIImage>()->SetColor(kWhite);
        panel->SetActive(false);
        notices = s.CreateGameObject("Notices")->AddComponent<NotificationsPanel>();
        share = s.CreateGameObject("Share")->AddComponent<ShareManager>();
        share->sharePanel = panel;
        share->notices = notices;
        s.EndBuild();
        const fs::path conf = host.dataDir() / "share.conf";
        std::ofstream(conf) << "share_link = https://store.example.test/tovanel\n";
        host.runtime().config().LoadFile(conf);
        host.Step();
    }

    UIImage* Band(GameObject* canvas, const char* name, float from, float to, Color c) {
        GameObject* go = host.scene().CreateGameObject(name, canvas->transform());
        RectTransform* rt = RectTransform::Of(go);
        // Anchors at the band's edges with a zero size delta stretch it over exactly that share of
        // the canvas.
        rt->SetAnchors({0, from}, {1, to});
        rt->SetSizeDelta({0, 0});
        auto* img = go->AddComponent<UIImage>();
        img->SetColor(c);
        return img;
    }

    FakeShare& fake() { return *host.runtime().fakes()->share; }
    Image Written(const std::string& path) { return ImageCodec::Load(path); }

    TestHost host{Options()};
    // The components belong to the scene; these are plain pointers to them, set in SetUp.
    ShareManager* share = nullptr;
    NotificationsPanel* notices = nullptr;
    UIImage* top = nullptr;
};

TEST_F(ShareTest, BestScoreIsTheMiddleSquareWithThePanelForThatFrameOnly) {
    share->ShareBestScoreStandard();
    // The panel is already up but nothing is captured yet: the capture waits for the next frame.
    EXPECT_TRUE(share->sharePanel->activeSelf());
    host.Step();
    EXPECT_FALSE(share->sharePanel->activeSelf()) << "hidden right after the capture";
    ASSERT_EQ(fake().shares.size(), 1u);
    EXPECT_EQ(fake().shares[0].title, "Tovanel game");
    EXPECT_EQ(fake().shares[0].text,
              "My best score form \"Tovanel game\"!\nhttps://store.example.test/tovanel");
    EXPECT_EQ(fs::path(fake().shares[0].filePath).filename(), "shareStandard.png");

    const Image square = Written(fake().shares[0].filePath);
    ASSERT_EQ(square.width, 1080);
    ASSERT_EQ(square.height, 1080);
    // Its lower edge at y = 420, its upper edge at 1500: green all the way to its edges.
    for (int y : {0, 1079})
        for (int x : {0, 540, 1079}) EXPECT_TRUE(Is(square.At(x, y), kGreen)) << x << "," << y;
    // The middle of the square is the middle of the screen, where the panel stands.
    EXPECT_TRUE(Is(square.At(540, 540), kWhite)) << "the share panel is in the captured frame";
    // The frame after the capture no longer shows the panel.
    host.Step();
    EXPECT_TRUE(Is(host.Capture().At(540, 960), kGreen));
}

TEST_F(ShareTest, TheSquareFitsEveryScreenShape) {
    // The side is the shorter edge and the offset is half of what is left of the longer one. For
    // 1125 x 2436 that is (2436 - 1125) / 2 = 655.5, which must come out as the whole pixel 656;
    // for 1920 x 1080 the offset moves to x, (1920 - 1080) / 2 = 420. An empty screen gives an
    // empty square.
    struct Case {
        int w, h;
        Rect square;
    } cases[] = {
        {1080, 1920, {0, 420, 1080, 1080}}, {1125, 2436, {0, 656, 1125, 1125}},
        {1536, 2048, {0, 256, 1536, 1536}}, {541, 961, {0, 210, 541, 541}},
        {1920, 1080, {420, 0, 1080, 1080}}, {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect r = ShareManager::BestScoreSquare(c.w, c.h);
        EXPECT_EQ(r.x, c.square.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.square.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.square.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.square.height) << c.w << "x" << c.h;
    }
}

TEST_F(ShareTest, AScreenShareTidiesTheScreenForTheCaptureAndSaysWhereTheFileWent) {
    Scene& s = host.scene();
    s.BeginBuild();
    // Added to the very object that is passed to ShareScreen, since that is where the interface is
    // looked for.
    auto* tidy = top->gameObject()->AddComponent<Tidy>();
    tidy->image = top;
    s.EndBuild();
    // The fake gives this back as the place of the file, and the notice has to repeat it.
    fake().location = "/home/player/Pictures/Tovanel/Shared/score_img.png";
    share->ShareScreen(top->gameObject());
    host.Step();
    EXPECT_EQ(tidy->prepared, 1);
    EXPECT_EQ(tidy->returned, 1);
    ASSERT_EQ(fake().shares.size(), 1u);
    EXPECT_EQ(fake().shares[0].text,
              "My best score from \"Tovanel game\"!\nhttps://store.example.test/tovanel");
    const Image whole = Written(fake().shares[0].filePath);
    ASSERT_EQ(whole.width, 1080);
    ASSERT_EQ(whole.height, 1920);
    // Image rows count down from the top while the scene's y counts up: row 10 lies in the top
    // band and row 1910 in the bottom one.
    EXPECT_TRUE(Is(whole.At(10, 10), kWhite)) << "captured as prepared";
    EXPECT_TRUE(Is(whole.At(10, 1910), kRed));
    EXPECT_EQ(notices->shown.back(), "Saved to /home/player/Pictures/Tovanel/Shared/score_img.png");
    host.Step();
    EXPECT_TRUE(Is(host.Capture().At(10, 10), kBlue));

    // A screen without the interface is captured as it is.
    share->ShareScreen(share->sharePanel.get());
    host.Step();
    ASSERT_EQ(fake().shares.size(), 2u);
    // Nothing was prepared this time, so the top band keeps its blue.
    EXPECT_TRUE(Is(Written(fake().shares[1].filePath).At(10, 10), kBlue));
}

TEST_F(ShareTest, FinishedPicturesAreSharedAndSavedOrTheyAreMissing) {
    const fs::path picture = host.dataDir() / "finished.png";
    Image img;
    img.width = img.height = 4;
    // 4 x 4 pixels of 4 bytes each make 64.
    img.rgba.assign(64, 200);
    ASSERT_TRUE(ImageCodec::Save(img, picture.string()));

    EXPECT_TRUE(share->ShareColoredPicture(picture.string(), 3));
    EXPECT_EQ(fake().shares.back().text,
              "My colored picture from \"Tovanel\" game! Level 3\nhttps://store.example.test/tovanel");
    fake().location = "/pics/Tovanel/heart.png";
    EXPECT_TRUE(share->SaveColoredPicture(picture.string(), "heart.png"));
    ASSERT_EQ(fake().saves.size(), 1u);
    EXPECT_EQ(fake().saves[0].album, "Tovanel");
    EXPECT_EQ(fake().saves[0].fileName, "heart.png");
    // The saved bytes are those of the file itself, not a newly encoded picture.
    EXPECT_EQ(fake().saves[0].bytes, Files::ReadText(picture).value());
    EXPECT_EQ(notices->shown.back(), "Picture saved to /pics/Tovanel/heart.png");

    // Counted before the two failing calls, to show that a missing file never reaches the service.
    const size_t shares = fake().shares.size();
    EXPECT_FALSE(share->ShareColoredPicture((host.dataDir() / "gone.png").string(), 3));
    EXPECT_FALSE(share->SaveColoredPicture((host.dataDir() / "gone.png").string(), "gone.png"));
    EXPECT_EQ(fake().shares.size(), shares);
    EXPECT_EQ(fake().saves.size(), 1u);
    // Only the newest notice is looked at, the one from the failed save.
    EXPECT_EQ(notices->shown.back(), "This picture can't be saved right now.");
}

TEST_F(ShareTest, TheRatePanelSharesItsPictureOrItsTextsAlone) {
    share->rateSubject = "Try our other game";
    share->rateText = "Colour, fly and bounce.";
    const fs::path picture = host.paths().GeneratedDir() / "share" / ShareManager::kRatePanelPicture;
    share->ShareFromRatePanel();
    ASSERT_EQ(fake().shares.size(), 1u);
    EXPECT_EQ(fake().shares[0].text, "Colour, fly and bounce.\nhttps://store.example.test/tovanel");
    if (Files::Exists(picture)) {
        // The file shared is a copy in the data directory, byte for byte the generated one.
        EXPECT_EQ(fake().shares[0].filePath, (host.dataDir() / ShareManager::kRatePanelPicture).string());
        EXPECT_EQ(Files::ReadBytes(fake().shares[0].filePath), Files::ReadBytes(picture));
    } else {
        ADD_FAILURE() << "the generated promotional picture is missing: " << picture;
    }
    // Without the picture the texts still go.
    host.paths().SetGeneratedDir(host.dataDir() / "nothing");
    share->ShareFromRatePanel();
    // The copy made by the first share is still in the data directory; the empty path below shows
    // that the source is looked up anew and the old copy is not sent.
    ASSERT_EQ(fake().shares.size(), 2u);
    EXPECT_EQ(fake().shares[1].filePath, "");
}

}  // namespace
}  // namespace tv::test
