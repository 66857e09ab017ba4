// The colouring scene around the view: finished pictures counted, the rate prompt, the way
// back, the fit of the picture, the tutorial picture's end, sharing and saving, downloads.
#include "ColouringFixture.h"
#include "colouring/view/ColorizerNotice.h"
#include "colouring/view/ColorizerPanelAnim.h"
#include "colouring/view/ColorizerShareNotice.h"
#include "colouring/view/RatePrompt.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "gallery/DownloadPictButton.h"
#include "levels/GalleryPicLS.h"
#include "services/AnalyticsEvents.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"

namespace tv::test {
namespace {

/// Opens picture `index` with every area painted but the last, and paints that one.
void FinishPicture(ColouringHost& h, int index) {
    PreparePicture(h.host->dataDir(), h.host->settings(), index);
    const size_t last = ViewOf(index).colorAreas.size() - 1;
    WritePainted(h.host->dataDir(), index, [&](size_t k) { return k != last; });
    ASSERT_TRUE(h.Open(index));
    h.TapSwatch(0);
    h.Tap(h.NumberPoint(last));
    ASSERT_TRUE(h.view()->myColorizer->IsTotallyPainted());
}

TEST(SceneTest, FinishedPicturesAreCountedAndTheSecondAndEleventhAskForARating) {
    const struct {
        int picture, before, after;
        bool rate;
    } cases[] = {{0, 0, 0, false}, {1, 0, 1, false}, {2, 1, 2, true}, {1, 2, 3, false}, {3, 10, 11, true}};
    for (const auto& c : cases) {
        ColouringHost h;
        h.host->settings().SetInt("coloredPicsNum", c.before);
        FinishPicture(h, c.picture);
        EXPECT_EQ(h.host->settings().GetInt("coloredPicsNum"), c.after) << "picture " << c.picture;
        EXPECT_EQ(h.manager()->ratePanel->shown(), c.rate)
            << "picture " << c.picture << " after " << c.before;
    }
}

TEST(SceneTest, ReturnGoesBackToTheLevelWithItsCompletionCheck) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    ASSERT_TRUE(h.Open(3));
    SceneLoading::lastSceneName = "DotGameScene";
    PlaySession* session = PlaySession::Instance.get();
    ASSERT_NE(session, nullptr);
    session->SetCheckCompletionOnStart(false);
    session->gameMode = ModeGame::game;
    h.manager()->Return();
    h.host->Step(3);
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "DotGameScene");
    ASSERT_TRUE(PlaySession::Instance);
    EXPECT_TRUE(PlaySession::Instance->CheckCompletionOnStart());
    EXPECT_TRUE(PlaySession::Instance->wentAwayFromSimpleLvl);
    EXPECT_EQ(SceneLoading::lastSceneName, "ColorizerScene");
}

TEST(SceneTest, APictureIsFittedByItsLongerSide) {
    const struct {
        Vec2 view, box, frame;
        float scale;
    } cases[] = {
        {{1080, 1350}, {1040, 1300}, {1080, 1460}, 1300.0f / 1350},  // taller than wide: by height
        {{1350, 1080}, {1040, 1300}, {1080, 1460}, 1040.0f / 1350},  // wider than tall: by width
        {{1080, 1080}, {1040, 1300}, {1080, 1460}, 1040.0f / 1080},  // square: by width
        {{1080, 1350}, {1200, 1500}, {1080, 1460}, 1350.0f / 1350},  // a narrow frame shrinks the box first
        {{1080, 1080}, {1040, 1300}, {1080, 980}, 928.0f / 1080},    // a short frame: by its height
        {{1080, 1350}, {1040, 1300}, {1080, 980}, 928.0f / 1350},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ColorizerSceneManager::FitScale(c.view, c.box, c.frame, 26), c.scale, 1e-5f)
            << c.view.x << "x" << c.view.y;
    // As laid out in the scene, and the smallest zoom is that fit.
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 0);
    ASSERT_TRUE(h.Open(0));
    EXPECT_NEAR(h.view()->transform()->localScale().x, 1040.0f / 1080, 1e-5f);
    EXPECT_NEAR(h.view()->minScale.x, 1040.0f / 1080, 1e-5f);

    // On a 3:4 tablet the whole picture stays between the bar and the palette.
    ColouringHost tablet(768, 1024, false);
    PreparePicture(tablet.host->dataDir(), tablet.host->settings(), 0);
    ASSERT_TRUE(tablet.Open(0));
    RectTransform* frame = tablet.manager()->picScrollParent.get();
    ASSERT_NE(frame, nullptr);
    const float shown =
        tablet.view()->myRectTransform->sizeDelta().y * tablet.view()->transform()->localScale().y;
    EXPECT_GT(shown, 0.8f * frame->rect().height);
    EXPECT_LE(shown, frame->rect().height);
}

TEST(SceneTest, TheTutorialPicturesEndLeadsToTheFirstLevelOfPictureOne) {
    ColouringHost h;
    FinishPicture(h, 0);
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->tutBlockAllFinished->activeSelf());
    EXPECT_EQ(h.host->settings().GetInt("tutPicColorized"), 1);
    EXPECT_EQ(h.host->settings().GetInt("tutColor1Gallery"), 1);
    m->CloseTutorialFinishedPanle();
    h.host->Step(3);
    ColorizersProgression* p = ColorizersProgression::Instance.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 1);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 0);
    EXPECT_EQ(h.host->settings().GetInt("lastActiveCol"), 1);
    ASSERT_TRUE(PlaySession::Instance);
    EXPECT_FALSE(PlaySession::Instance->CheckCompletionOnStart());
    EXPECT_EQ(SceneLoading::targetSceneName, "DotGameScene");
}

TEST(SceneTest, TheFinishedPictureIsSharedAndSavedFromItsDownloadedImage) {
    ColouringHost h;
    FinishPicture(h, 3);
    // Finishing it is recorded as the analytics table says.
    const auto& events = h.host->runtime().fakes()->analytics->events;
    EXPECT_EQ(AnalyticsEvents::Check(events), std::vector<std::string>{});
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const AnalyticsEvent& e) {
        auto m = AnalyticsEvents::Find(e);
        return m && m->attributionSide && m->row->id == AnalyticsEvents::Id::PictureColored &&
               m->values.picture == 3;
    }));
    FakeShare* share = h.host->runtime().fakes()->share;
    ColorizerSceneManager* m = h.manager();
    share->location = "/pics/Tovanel/owl_colored.png";  // a desktop says where the file went
    m->ShareColoredImageCaller();
    ASSERT_EQ(share->shares.size(), 1u);
    auto* said = h.host->scene().FindObjectOfType<ColorizerShareNotice>();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->shown, std::vector<std::string>{"Saved to /pics/Tovanel/owl_colored.png"});
    EXPECT_TRUE(m->gallerySavedPnl->activeSelf());
    h.host->AdvanceRealtime(3);
    EXPECT_EQ(share->shares[0].filePath,
              (h.host->dataDir() / "BundleNResDir" / "Owl" / "owl_colored.png").string());
    EXPECT_EQ(share->shares[0].title, "Tovanel game");
    EXPECT_EQ(share->shares[0].text, "My colored picture from \"Tovanel\" game! Level 3\n");
    m->SaveColoredImageCaller();
    ASSERT_EQ(share->saves.size(), 1u);
    EXPECT_EQ(share->saves[0].album, "Tovanel");
    EXPECT_EQ(share->saves[0].fileName, "owl_colored.png");
    EXPECT_EQ(share->saves[0].bytes.size(), fs::file_size(share->shares[0].filePath));
    EXPECT_TRUE(m->gallerySavedPnl->activeSelf());
    h.host->AdvanceRealtime(3);
    EXPECT_FALSE(m->gallerySavedPnl->activeSelf());
    // A save that fails says so.
    share->succeed = false;
    m->SaveColoredImageCaller();
    EXPECT_TRUE(m->gallerySavedPnl->activeSelf());
    ASSERT_EQ(said->shown.size(), 3u);
    EXPECT_EQ(said->shown[1], "Picture saved to /pics/Tovanel/owl_colored.png");
    EXPECT_EQ(said->shown[2], "The picture could not be saved.");
}

TEST(SceneTest, APictureNotDownloadedAsksForItsDownload) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    h.host->settings().SetInt("Owl_pic", 0);
    ASSERT_TRUE(h.Open(3, false));
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->downloadImgPnl->activeSelf());
    ASSERT_TRUE(m->downloadPictButton);
    EXPECT_EQ(m->downloadPictButton->myColorizerIndex, 3);
    EXPECT_FALSE(h.view()->slowColoringAllowed);
    // Without a picture server to ask, the player is told so.
    m->downloadPictButton->DownloadPressedAB();
    h.host->Step();
    ASSERT_TRUE(m->downloadNotice);
    EXPECT_TRUE(m->downloadNotice->shown());
    // Once the files are there, the view takes them.
    m->DownloadFinished(true);
    EXPECT_TRUE(h.WaitForImages());
    EXPECT_FALSE(m->downloadImgPnl->activeSelf());
}

TEST(SceneTest, TheZoomHintShowsOnceForAPictureWithAColourToPaint) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3, -1, true);
    ASSERT_TRUE(h.Open(3));
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->zoomTutorialMessage->gameObject()->activeSelf());
    m->CloseTutorialZoomMessage();
    h.host->AdvanceRealtime(1);
    EXPECT_FALSE(m->zoomTutorialMessage->gameObject()->activeSelf());
    EXPECT_EQ(h.host->settings().GetInt("zoomTutShown"), 1);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST(SceneFlowTest, OpenedFromThePathItShowsThatPictureAndGoesBackToThePath) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    h.host->settings().SetInt("highestCol", 3);
    ASSERT_TRUE(h.host->Load("LevelSelection"));
    h.host->Step(5);
    GalleryPicLS* display = nullptr;
    for (GalleryPicLS* g : h.host->scene().FindObjectsOfType<GalleryPicLS>())
        if (g->myColorizer && g->myColorizer->myIndex == 3) display = g;
    ASSERT_NE(display, nullptr);
    display->OpenColorizerScene();
    h.host->Step(3);
    ASSERT_EQ(h.host->engine().scenes().ActiveSceneName(), "ColorizerScene");
    h.WaitForImages();
    ASSERT_NE(h.view(), nullptr);
    EXPECT_EQ(h.view()->myColorizer->myIndex, 3);
    EXPECT_EQ(h.manager()->levelIndicTxt->text(), "Level 3");
    h.manager()->Return();
    for (int i = 0; i < 120 && h.host->engine().scenes().ActiveSceneName() != "LevelSelection"; ++i)
        h.host->Step();
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "LevelSelection");
}

TEST(SceneFlowTest, OpenedFromALevelItComesThroughTheLoadingScene) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    ColorizersProgression::Instance->colorizerToShowIndex = 3;
    SceneLoading::LoadAsync(h.host->engine(), "ColorizerScene", "DotGameScene");
    h.host->Step();
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "Loading");
    for (int i = 0; i < 300 && h.host->engine().scenes().ActiveSceneName() != "ColorizerScene"; ++i)
        h.host->Step();
    ASSERT_EQ(h.host->engine().scenes().ActiveSceneName(), "ColorizerScene");
    h.WaitForImages();
    ASSERT_NE(h.view(), nullptr);
    EXPECT_EQ(h.view()->myColorizer->myIndex, 3);
    EXPECT_EQ(SceneLoading::lastSceneName, "DotGameScene");
}

}  // namespace
}  // namespace tv::test
