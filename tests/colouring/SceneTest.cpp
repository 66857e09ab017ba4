// The colouring scene around the view: finished pictures counted, the rate prompt, the way
// back, the fit of the picture, the tutorial picture's end, sharing and saving, downloads.
#include "ColouringFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/SaveStatus.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/GalleryManager.h"
#include "levels/GalleryPicLS.h"
#include "services/AnalyticsEvents.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "shell/BigPanelsAnims.h"
#include "shell/Notification.h"
#include "shell/NotificationsPanel.h"
#include "shell/RatePanel.h"
#include "shell/SaveProblemNotice.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {
namespace {

// Plays the colouring scene as a player would and reads back what it leaves behind. A test writes
// settings and painted-area files, opens a picture through ColouringHost, taps swatches and area
// numbers, then checks scene objects, stored settings and the recording fakes. The files come
// before the open, because they are the state the scene starts from. A picture is brought to its
// end by storing all areas but one as painted and tapping that one. PlaySession::Instance and the
// statics of SceneLoading carry the way back from one scene to the next. The last tests enter from
// other scenes instead of through the host's Open.
Canvas* CanvasOf(GameObject* g) {
    return g->GetComponentInParent<Canvas>();
}

/// Opens picture `index` with every area painted but the last, and paints that one.
void FinishPicture(ColouringHost& h, int index) {
    PreparePicture(h.host->dataDir(), h.host->settings(), index);
    const size_t last = ViewOf(index).colorAreas.size() - 1;
    // With n areas, 0 to n - 2 are stored as painted and only n - 1 is left, so a single tap
    // completes the picture.
    WritePainted(h.host->dataDir(), index, [&](size_t k) { return k != last; });
    // A failed ASSERT_TRUE returns from this helper alone; the test that called it goes on to its
    // own checks.
    ASSERT_TRUE(h.Open(index));
    h.host->AdvanceRealtime(1);  // the tutorial picture's first colour waits for its pulse
    // Swatch 0 fits whichever picture is given: the palette holds entries for colours that still
    // have unpainted areas, and here one colour is left.
    h.TapSwatch(0);
    h.Tap(h.NumberPoint(last));
    ASSERT_TRUE(h.view()->myColorizer->IsTotallyPainted());
}

// The reference is tested first, so a hint that is not set counts as not up instead of being
// dereferenced. An active object is not enough: the hint must also report itself shown.
bool Up(const Ref<TutorialUIHighlight>& h) {
    return h && h->gameObject()->activeSelf() && h->shown();
}

// Each row stores a count, finishes one picture in a new host and compares the count and the rate
// panel. The tutorial picture, 0, leaves the count at 0, the others add one. The panel goes by the
// count after the finish: 1 to 2 and 10 to 11 open it, 0 to 1 and 2 to 3 do not.
TEST(SceneTest, FinishedPicturesAreCountedAndTheSecondAndEleventhAskForARating) {
    const struct {
        int picture, before, after;
        bool rate;
    } cases[] = {{0, 0, 0, false}, {1, 0, 1, false}, {2, 1, 2, true}, {1, 2, 3, false}, {3, 10, 11, true}};
    for (const auto& c : cases) {
        ColouringHost h;
        // Stored before the scene opens, so that the finish adds to it. PreparePicture runs after
        // this line, inside FinishPicture, and must leave the key alone for the expected counts to
        // hold.
        h.host->settings().SetInt("coloredPicsNum", c.before);
        FinishPicture(h, c.picture);
        EXPECT_EQ(h.host->settings().GetInt("coloredPicsNum"), c.after) << "picture " << c.picture;
        EXPECT_EQ(h.manager()->ratePanel->gameObject()->activeSelf(), c.rate)
            << "picture " << c.picture << " after " << c.before;
        // Only the row from 1 to 2 takes the shot, so the row from 10 to 11 does not write the
        // same name again.
        if (c.rate && c.before == 1) {
            h.host->AdvanceRealtime(1);
            h.Shot("colouring_rate");
        }
    }
}

TEST(SceneTest, ReturnGoesBackToTheLevelWithItsCompletionCheck) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    ASSERT_TRUE(h.Open(3));
    // Return loads the scene named here. The last expectation finds the name replaced by
    // ColorizerScene, the scene just left, so the value has to be set before Return and cannot be
    // read back as it was.
    SceneLoading::lastSceneName = "DotGameScene";
    PlaySession* session = PlaySession::Instance.get();
    ASSERT_NE(session, nullptr);
    // Cleared first, so that finding the flag true afterwards proves it was set on the way back.
    session->SetCheckCompletionOnStart(false);
    session->gameMode = ModeGame::game;
    h.manager()->Return();
    h.host->Step(3);
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "DotGameScene");
    // The session is reached through Instance again: a scene change lies in between, and the raw
    // pointer taken before it should not be relied on.
    ASSERT_TRUE(PlaySession::Instance);
    EXPECT_TRUE(PlaySession::Instance->CheckCompletionOnStart());
    EXPECT_TRUE(PlaySession::Instance->wentAwayFromSimpleLvl);
    EXPECT_EQ(SceneLoading::lastSceneName, "ColorizerScene");
}

TEST(SceneTest, APictureIsFittedByItsLongerSide) {
    // The frame can lower the scale the box would give. Its height loses the margin of 26 twice:
    // 980 - 2 * 26 = 928, the limit in the last two rows. Its width loses nothing, or 1040 would
    // fall to 1028 in the first rows. In the fourth row the frame's 1080 over the box's 1200 is
    // 0.9, so the box's height of 1500 becomes 1350 and the scale 1.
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
    // About 0.963, the figure of the square row above: the box's width decides and the frame takes
    // nothing off.
    EXPECT_NEAR(h.view()->transform()->localScale().x, 1040.0f / 1080, 1e-5f);
    EXPECT_NEAR(h.view()->minScale.x, 1040.0f / 1080, 1e-5f);

    // On a 3:4 tablet the whole picture stays between the bar and the palette.
    ColouringHost tablet(768, 1024, false);
    PreparePicture(tablet.host->dataDir(), tablet.host->settings(), 0);
    ASSERT_TRUE(tablet.Open(0));
    RectTransform* frame = tablet.manager()->picScrollParent.get();
    ASSERT_NE(frame, nullptr);
    // The height as laid out times the scale, so it can be compared with the frame. Both bounds
    // are needed: the upper one keeps the picture from running out of its frame, the lower one
    // catches a fit that is far too small.
    const float shown =
        tablet.view()->myRectTransform->sizeDelta().y * tablet.view()->transform()->localScale().y;
    EXPECT_GT(shown, 0.8f * frame->rect().height);
    EXPECT_LE(shown, frame->rect().height);
}

TEST(SceneTest, TheTutorialPicturesHintsShowOnceEachAndStoreTheirKeys) {
    ColouringHost h;
    // The same steps as FinishPicture, taken one by one here because each hint has to be looked at
    // between two taps.
    PreparePicture(h.host->dataDir(), h.host->settings(), 0);
    const size_t last = ViewOf(0).colorAreas.size() - 1;
    WritePainted(h.host->dataDir(), 0, [&](size_t k) { return k != last; });
    ASSERT_TRUE(h.Open(0));
    ColorizerSceneManager* m = h.manager();
    // Choose the colour: the palette is lifted out of the dark, its first colour pulsing.
    ASSERT_TRUE(Up(m->tutSelectButton));
    h.host->AdvanceRealtime(0.5);
    h.Shot("colouring_hint_select");
    // Compared by pointer: the hint has to lift the live button of the palette built for this
    // picture, not one that merely looks like it.
    EXPECT_EQ(m->tutSelectButton->buttonHigh.get(), h.palette()->GetPaletteColor(0)->button.get());
    EXPECT_TRUE(m->colorSelectWasForced);
    EXPECT_FALSE(Up(m->tutBlockAll));
    // The first colour has to be through its pulse before it takes the tap, as in FinishPicture.
    h.host->AdvanceRealtime(1);
    h.TapSwatch(0);
    // Paint it: the first hint gone, the second up with the colour's number.
    EXPECT_FALSE(m->tutSelectButton->gameObject()->activeSelf());
    ASSERT_TRUE(Up(m->tutBlockAll));
    h.host->AdvanceRealtime(0.5);
    h.Shot("colouring_hint_paint");
    // Colour indices count from 0 and the printed numbers from 1, so index 4 is announced as 5.
    const int number = h.view()->currentCIIndex + 1;
    EXPECT_EQ(m->tutBlockAll->defaultLbl->text(), "Tap the areas marked " + std::to_string(number));
    // Showing the second hint stores nothing yet. The key is still 0 here and becomes 1 with the
    // paint, so a player who leaves at this point has not used the hint up.
    EXPECT_EQ(h.host->settings().GetInt("tutColor1Gallery"), 0);
    h.Tap(h.NumberPoint(last));
    ASSERT_TRUE(h.view()->myColorizer->IsTotallyPainted());
    // Done: both keys stored; the finished display is looked at first, then its way on is lifted.
    EXPECT_FALSE(m->tutBlockAll->gameObject()->activeSelf());
    EXPECT_EQ(h.host->settings().GetInt("tutColor1Gallery"), 1);
    EXPECT_EQ(h.host->settings().GetInt("tutPicColorized"), 1);
    EXPECT_FALSE(Up(m->tutBlockAllFinished));
    // Taken as a starting count, so that sounds played by the finish itself do not matter; the
    // wait for the hint has to add exactly one.
    const int fanfares = h.sounds.Count(SoundName::TargetAchieved);
    h.host->AdvanceRealtime(2.5);
    ASSERT_TRUE(Up(m->tutBlockAllFinished));
    h.Shot("colouring_hint_done");
    EXPECT_EQ(h.sounds.Count(SoundName::TargetAchieved), fanfares + 1);
    EXPECT_EQ(m->tutBlockAllFinished->buttonHigh.get(), m->tutFinishedButton.get());
    EXPECT_TRUE(m->tutFinishedButton->gameObject()->activeInHierarchy());
    // The tutorial's own button takes the place of the ordinary way on, so the two are not offered
    // together. The repeat below has the ordinary one back.
    EXPECT_FALSE(m->finishedContinueButton->activeSelf());

    // Painted again from the start, the tutorial picture shows none of them.
    WritePainted(h.host->dataDir(), 0, [&](size_t k) { return k != last; });
    // Same host, same settings: the keys stored above are still there while the painted areas are
    // set back, so it is the keys that hold the hints down.
    ASSERT_TRUE(h.Open(0));
    // Opening again may build the scene anew, so the manager is fetched again before any of its
    // hints is read.
    m = h.manager();
    h.host->AdvanceRealtime(1);
    EXPECT_FALSE(m->tutSelectButton->gameObject()->activeSelf());
    h.TapSwatch(0);
    EXPECT_FALSE(m->tutBlockAll->gameObject()->activeSelf());
    h.Tap(h.NumberPoint(last));
    // The same wait that brought the hint up the first time, so its absence is not just a check
    // made too early.
    h.host->AdvanceRealtime(2.5);
    EXPECT_FALSE(m->tutBlockAllFinished->gameObject()->activeSelf());
    EXPECT_TRUE(m->finishedContinueButton->activeSelf());
}

TEST(SceneTest, TheTutorialPicturesEndLeadsToTheFirstLevelOfPictureOne) {
    ColouringHost h;
    FinishPicture(h, 0);
    // A second longer than the wait that shows the hint in the test above, because its button must
    // also be unlocked before a tap can count.
    h.host->AdvanceRealtime(3.5);
    ColorizerSceneManager* m = h.manager();
    ASSERT_TRUE(Up(m->tutBlockAllFinished));
    ASSERT_FALSE(m->tutBlockAllFinished->buttonLocked());
    h.Tap(h.OnScreen(m->tutFinishedButton->transform()));  // pressed where it shows, over the dark
    h.host->Step(3);
    ColorizersProgression* p = ColorizersProgression::Instance.get();
    ASSERT_NE(p, nullptr);
    // The press moves the progression on from the tutorial picture, 0, to the first stage of
    // picture 1, and the setting follows, so a later start finds the same picture.
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 1);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 0);
    EXPECT_EQ(h.host->settings().GetInt("lastActiveCol"), 1);
    ASSERT_TRUE(PlaySession::Instance);
    // The opposite of Return: this level is entered new, not come back to, so there is no
    // completion to check.
    EXPECT_FALSE(PlaySession::Instance->CheckCompletionOnStart());
    EXPECT_EQ(SceneLoading::targetSceneName, "DotGameScene");
}

TEST(SceneTest, TheFinishedPictureIsSharedAndSavedFromItsDownloadedImage) {
    ColouringHost h;
    FinishPicture(h, 3);
    // Finishing it is recorded as the analytics table says.
    const auto& events = h.host->runtime().fakes()->analytics->events;
    // Compared with an empty list instead of asking for empty(), so that a failure prints the
    // entries.
    EXPECT_EQ(AnalyticsEvents::Check(events), std::vector<std::string>{});
    // Found by its row in the table and not by its place in the list, as other events may be
    // recorded before or after it.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const AnalyticsEvent& e) {
        auto m = AnalyticsEvents::Find(e);
        return m && m->attributionSide && m->row->id == AnalyticsEvents::Id::PictureColored &&
               m->values.picture == 3;
    }));
    FakeShare* share = h.host->runtime().fakes()->share;
    ColorizerSceneManager* m = h.manager();
    m->ShareColoredImageCaller();
    ASSERT_EQ(share->shares.size(), 1u);
    // The file handed over is the coloured image in the picture's own bundle folder, not a capture
    // of the view.
    EXPECT_EQ(share->shares[0].filePath,
              (h.host->dataDir() / "BundleNResDir" / "Owl" / "owl_colored.png").string());
    EXPECT_EQ(share->shares[0].title, "Tovanel game");
    // The level number is the picture's index as it stands, 3, without the one that is added for
    // colour numbers.
    EXPECT_EQ(share->shares[0].text, "My colored picture from \"Tovanel\" game! Level 3\n");
    m->SaveColoredImageCaller();
    ASSERT_EQ(share->saves.size(), 1u);
    EXPECT_EQ(share->saves[0].album, "Tovanel");
    EXPECT_EQ(share->saves[0].fileName, "owl_colored.png");
    // A save hands over bytes where a share hands over a path; equal sizes tie both to the same
    // image.
    EXPECT_EQ(share->saves[0].bytes.size(), fs::file_size(share->shares[0].filePath));
    // The notice of the saved picture comes on the scene's notices, above the finished
    // display, and goes by itself.
    NotificationsPanel* notices = m->notificationsPanel.get();
    ASSERT_NE(notices, nullptr);
    ASSERT_NE(notices->Current(), nullptr);
    EXPECT_EQ(notices->Current()->text(), "Picture saved to the gallery");
    EXPECT_TRUE(notices->Current()->gameObject()->activeInHierarchy());
    h.host->AdvanceRealtime(0.8);
    h.Shot("colouring_saved_notice");
    // The order belongs to the canvas above each object, which CanvasOf looks up. With the lower
    // one, the notice would be drawn behind the finished display.
    EXPECT_GT(CanvasOf(notices->gameObject())->sortingOrder,
              CanvasOf(m->pictureColoredPanel.get())->sortingOrder);
    h.host->AdvanceRealtime(4);
    EXPECT_EQ(notices->Current(), nullptr);
    // Where the platform names the place (the desktop's folder), the notice says it, for
    // a share as for a save.
    share->location = "/home/player/Pictures/Tovanel";
    m->ShareColoredImageCaller();
    m->SaveColoredImageCaller();
    h.host->Step();
    // Three and not four: the first share, with no place to name, added no notice. Entry 0 is the
    // first save, 1 and 2 are the share and the save just made.
    ASSERT_EQ(notices->shown.size(), 3u);
    EXPECT_EQ(notices->shown[1], "Saved to /home/player/Pictures/Tovanel");
    EXPECT_EQ(notices->shown[2], "Picture saved to /home/player/Pictures/Tovanel");
    // A save that fails says so.
    h.host->AdvanceRealtime(8);
    // The location stays set, yet the notice of a failed save must not name it.
    share->succeed = false;
    m->SaveColoredImageCaller();
    h.host->Step();
    ASSERT_EQ(notices->shown.size(), 4u);
    EXPECT_EQ(notices->shown[3], "The picture could not be saved.");
}

TEST(SceneTest, APictureNotDownloadedAsksForItsDownload) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    // Written after PreparePicture, so that the preparation cannot set it back. The files
    // themselves stay in place; only this key says that the picture is missing.
    h.host->settings().SetInt("Owl_pic", 0);
    // Opened with false, and the images are waited for by hand further down, once the download has
    // been reported.
    ASSERT_TRUE(h.Open(3, false));
    ColorizerSceneManager* m = h.manager();
    EXPECT_TRUE(m->downloadImgPnl->activeSelf());
    ASSERT_TRUE(m->downloadPictButton);
    EXPECT_EQ(m->downloadPictButton->myColorizerIndex, 3);
    // The replay of earlier paint is held back while there is no picture to play it on.
    EXPECT_FALSE(h.view()->slowColoringAllowed);
    // Without a picture server to ask, the player is told so.
    m->downloadPictButton->DownloadPressedAB();
    h.host->Step();
    ASSERT_NE(m->notificationsPanel->Current(), nullptr);
    EXPECT_EQ(m->notificationsPanel->shown.size(), 1u);
    // Once the files are there, the view takes them.
    m->DownloadFinished(true);
    // Nothing was fetched in between: the prepared files were there all along, so the report of
    // success alone has to set the loading going.
    EXPECT_TRUE(h.WaitForImages());
    EXPECT_FALSE(m->downloadImgPnl->activeSelf());
}

TEST(SceneTest, FailingSavesAreToldAmongTheScenesNoticesAsAProblem) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    ASSERT_TRUE(h.Open(3));
    NotificationsPanel* notices = h.manager()->notificationsPanel.get();
    ASSERT_NE(notices, nullptr);
    const int token = 0;
    SaveStatus::Global().Failed(&token, "picture", "disk full", [] { return false; });
    h.host->Step();
    // SaveStatus is shared by the whole process. It is reset right after the step that passes the
    // failure on, and before an ASSERT can leave the test, or the failure would be carried into
    // the tests that follow.
    SaveStatus::Global().Reset();
    ASSERT_NE(notices->Current(), nullptr);
    EXPECT_EQ(notices->Current()->text(), SaveProblemNotice::kText);
    h.host->AdvanceRealtime(0.6);
    h.Shot("colouring_problem_notice");
    EXPECT_EQ(notices->Current()->myHeader->text(), "Oops");  // the problem's own header
}

TEST(SceneTest, TheZoomHintShowsOnceForAPictureWithAColourToPaint) {
    ColouringHost h;
    // With -1 every colour is collected, so there is one to paint. The last argument is passed
    // only by the tests that want the zoom hint.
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
    // Searched for by the picture's index, since the order of the found objects means nothing
    // here. A display without a colorizer is passed over.
    GalleryPicLS* display = nullptr;
    for (GalleryPicLS* g : h.host->scene().FindObjectsOfType<GalleryPicLS>())
        if (g->myColorizer && g->myColorizer->myIndex == 3) display = g;
    ASSERT_NE(display, nullptr);
    display->OpenColorizerScene();
    h.host->Step(3);
    ASSERT_EQ(h.host->engine().scenes().ActiveSceneName(), "ColorizerScene");
    // The scene was entered by the game's own call and not by the host's Open, so the wait for the
    // images is made here.
    h.WaitForImages();
    ASSERT_NE(h.view(), nullptr);
    EXPECT_EQ(h.view()->myColorizer->myIndex, 3);
    EXPECT_EQ(h.manager()->levelIndicTxt->text(), "Level 3");
    EXPECT_EQ(GalleryManager::lastStoppedIndex, 3) << "the gallery next scrolls to it";
    h.manager()->Return();
    // A scene change may take several frames. The loop stops as soon as the path is active; after
    // 120 steps it gives up and the expectation below reports the scene that is still there.
    for (int i = 0; i < 120 && h.host->engine().scenes().ActiveSceneName() != "LevelSelection"; ++i)
        h.host->Step();
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "LevelSelection");
}

TEST(SceneFlowTest, EscGoesBackAsTheBackButtonDoesButNotThroughAPanelOverIt) {
    ColouringHost h;
    // The zoom hint comes up over a picture with a colour to paint: Esc leaves it be.
    PreparePicture(h.host->dataDir(), h.host->settings(), 3, -1, true);
    ASSERT_TRUE(h.Open(3));
    // The host opened the picture directly, so the scene to go back to is named by hand.
    SceneLoading::lastSceneName = "LevelSelection";
    ColorizerSceneManager* m = h.manager();
    ASSERT_TRUE(m->zoomTutorialMessage->gameObject()->activeSelf());
    h.host->AdvanceRealtime(1);
    Input* in = h.host->engine().Get<Input>();
    // Press and release get a step each, so that a frame sees the key go down and a later one sees
    // it come up. Without the release the second call would be no new press.
    auto escape = [&] {
        in->InjectKey(KeyCode::Escape, true);
        h.host->Step();
        in->InjectKey(KeyCode::Escape, false);
        h.host->Step();
    };
    escape();
    // A few steps more, so that a scene change started by the key would have time to show.
    h.host->Step(3);
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "ColorizerScene");
    // With the hint closed the way back is open.
    m->CloseTutorialZoomMessage();
    h.host->AdvanceRealtime(1);
    escape();
    for (int i = 0; i < 120 && h.host->engine().scenes().ActiveSceneName() != "LevelSelection"; ++i)
        h.host->Step();
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "LevelSelection");
}

TEST(SceneFlowTest, OpenedFromALevelItComesThroughTheLoadingScene) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), 3);
    // Names the picture to show. It is set before the load because the scene picks its picture
    // when it starts.
    ColorizersProgression::Instance->colorizerToShowIndex = 3;
    // The target comes first, then the scene to return to, which the last expectation finds in
    // lastSceneName.
    SceneLoading::LoadAsync(h.host->engine(), "ColorizerScene", "DotGameScene");
    h.host->Step();
    EXPECT_EQ(h.host->engine().scenes().ActiveSceneName(), "Loading");
    // The loading scene needs an unknown number of frames, so this waits for the name and gives up
    // after 300 steps.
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
