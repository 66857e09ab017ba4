// The objectives panel's colour row and counter, the two picture panels, the stage-
// passed header and the best score panel, filled directly in the game scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/anim/Animator.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeGamesService.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hud/BestScorePanel.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/HeaderLevelPassed.h"
#include "hud/LevelsPassedCompletePanel.h"
#include "hud/LevelsPassedIncompletePanel.h"
#include "hud/ObjectivesPanel2.h"
#include "hud/ResultPanelHint.h"
#include "hud/ScrollShowLong.h"
#include "hud/UIStageIndic.h"
#include "panels/PanelsFixture.h"
#include "session/PauseAndTimeManager.h"
#include "shell/Notification.h"
#include "shell/NotificationsPanel.h"
#include "shell/PlatformButtons.h"
#include "targets/TargetsFixture.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {
namespace {

using T = GameTargetType;

// Builds one colour entry. The red part grows by 0.05 per index (index 0 gives 0.2, index 4 gives
// 0.4), so neighbouring entries differ in colour as well as in number.
ColorIndex Entry(int i, bool done, bool fullyUsed = false, bool dropped = false) {
    ColorIndex c;
    c.index = i;
    c.color = Color{0.2f + 0.05f * static_cast<float>(i), 0.5f, 0.8f, 1};
    c.done = done;
    c.fullyUsed = fullyUsed;
    c.dropped = dropped;
    return c;
}

// Keeps the list's order and leaves out null references and inactive rings. The pointers own
// nothing, so use them before the panel is filled again.
std::vector<UIStageIndic*> Shown(const std::vector<Ref<UIStageIndic>>& list) {
    std::vector<UIStageIndic*> out;
    for (const Ref<UIStageIndic>& r : list)
        if (UIStageIndic* i = r.get(); i && i->gameObject()->activeSelf()) out.push_back(i);
    return out;
}

class ResultPanelsTest : public PanelsTest {
protected:
    // The base set-up has to come first, as loading needs what it prepares. Each test then starts
    // on stage 0 of picture 1 with the objectives panel already filled.
    void SetUp() override {
        PanelsTest::SetUp();
        Load(1, 0);
    }
    // Goes through the current level on each call. A reference obtained from it must not be kept
    // over another Load.
    ObjectivesPanel2& start() { return *colours()->objPanel2; }
};

// --- the objectives panel ----------------------------------------------------

struct RowCase {
    const char* name;
    ObjectivesPanel2::ColorShowMode mode;
    bool hideDropped;
    std::vector<int> shown;   // indexes whose rings show, in order
    std::vector<int> filled;  // of those, the filled ones
    // Expected number of newly collected colours. Hiding the ones already shown on a panel lowers
    // it from 2 to 1, because entry 2 is then left out.
    int counted;
};

// The base fixture takes no parameter, so the parameter interface is added beside it; that lets
// this test reuse the same loading code.
class ObjectivesRowTest : public ResultPanelsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ObjectivesRowTest, CollectedColoursAreHiddenOrFilledAndFullyUsedOnesNeverShow) {
    const RowCase& k = GetParam();
    ObjectivesPanel2& p = start();
    // Mode and hiding are set before the fill, because SetThePanel reads them while it lays out
    // the rings.
    p.SetShowMode(k.mode);
    p.hideDropped = k.hideDropped;
    // Five colours, two collected (one of them shown on a panel before), one used up.
    std::vector<ColorIndex> list{Entry(0, true), Entry(1, false), Entry(2, true, false, true),
                                 Entry(3, false), Entry(4, true, true)};
    p.SetThePanel(colours()->currentColorizer, 0, list, ModeGame::game);
    std::vector<int> shown, filled;
    for (UIStageIndic* i : Shown(p.createdColorIndics)) {
        shown.push_back(i->myCIIndex);
        if (i->filled) filled.push_back(i->myCIIndex);
        EXPECT_EQ(i->myNumber->text(), std::to_string(i->myCIIndex + 1));  // numbers from 1
    }
    // Compared as ordered lists, so the rings must also keep the order of the entries. Entry 4 is
    // absent in each mode because it is used up.
    EXPECT_EQ(shown, k.shown);
    EXPECT_EQ(filled, k.filled);
    EXPECT_EQ(p.newCollectedsCount, k.counted);
    // Progress counts collected entries and not visible rings: 0, 2 and 4 are done, so it reads 3
    // of 5 even where the row shows fewer.
    EXPECT_EQ(p.colorProgressionS->text(), "3 of 5");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ObjectivesRowTest,
    ::testing::Values(
        RowCase{"ActivesHide", ObjectivesPanel2::ColorShowMode::ActivesHide, false, {1, 3}, {}, 2},
        RowCase{"ActivesFill", ObjectivesPanel2::ColorShowMode::ActivesFill, false, {0, 1, 2, 3}, {0, 2}, 2},
        RowCase{"ActivesFillHidingDropped",
                ObjectivesPanel2::ColorShowMode::ActivesFill,
                true,
                {0, 1, 3},
                {0},
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelsTest, TheObjectiveTextsFollowTheStage) {
    ObjectivesPanel2& p = start();
    EXPECT_EQ(p.levelIndicTextS->text(), "Level 1.1");
    EXPECT_EQ(p.objectiveTextS->text(), "Fly 50 meters");
    EXPECT_EQ(p.colorProgressionS->text(), "0 of 3");
    // A copy is marked as passed, so the picture the loaded level is using keeps its own stage
    // state.
    auto pic = std::make_shared<Colorizer>(*colours()->currentColorizer);
    pic->stages[1].stagePassed = true;
    // An empty colour list is accepted here. The stage index counts from 0 and the label from 1,
    // so index 1 of picture 1 reads "Level 1.2".
    p.SetThePanel(pic, 1, {}, ModeGame::game);
    EXPECT_EQ(p.levelIndicTextS->text(), "Level 1.2");
    EXPECT_EQ(p.objectiveTextS->text(), "had been completed!");
    p.SetThePanel(pic, 0, {}, ModeGame::bonusLevel);
    // A bonus level uses a second set of text fields. The normal label must be switched off as
    // well, or both would show together.
    EXPECT_TRUE(p.levelIndicTextB->gameObject()->activeSelf());
    EXPECT_FALSE(p.levelIndicTextS->gameObject()->activeSelf());
    EXPECT_EQ(p.levelIndicTextB->text(), "Collect all !!!");
    EXPECT_EQ(p.objectiveTextB->text(), "Collect all colors");
}

TEST_F(ResultPanelsTest, AfterAFailedLevelTheCounterStartsAtThePaintableColoursAndNothingFlies) {
    // Two colours of the picture were collected in earlier levels (saved), one in this one.
    Colorizer saved(*progression->colorizers[1]);
    // Only the local copy is changed, and saving it is what makes these two colours count. The
    // counter further down therefore has to come from the saved state.
    saved.colorInds[5].done = saved.colorInds[6].done = true;
    saved.SaveStateToXml();
    colours()->CloseObjectivesPanel();
    host.Step();
    // Collected in a level that is then lost. The counter must stay at the 2 saved colours and not
    // reach 3, though the ring itself still shows filled.
    Collect(0);
    Die();
    Wait(3);
    ObjectivesPanel2& over = *colours()->gameOverObjPanel2;
    ASSERT_TRUE(over.gameObject()->activeSelf());
    ColorNumberIndic& counter = *over.colorNumberIndic;
    EXPECT_EQ(counter.availableColors, 2);
    EXPECT_EQ(counter.currentShownCount, 2);
    EXPECT_EQ(counter.myCounterText->text(), "2");
    EXPECT_FALSE(over.indicatorsSent());
    EXPECT_EQ(over.currentColorIndicsPanel->landed(), 0);
    const auto shown = Shown(over.createdColorIndics);
    ASSERT_EQ(shown.size(), 3u);  // the collected one stays in its row, filled
    EXPECT_TRUE(shown[0]->filled);
}

// --- the picture panels -------------------------------------------------------------

TEST_F(ResultPanelsTest, TwelveColoursFillSlotsOneToNineOfTheFirstRowThenZeroToTwoOfTheSecond) {
    auto pic = MakePicture(1, 12, {{T::Distance, 10}}, 12);
    for (ColorIndex& c : pic->colorInds) c.done = true;
    LevelsPassedCompletePanel& p = *colours()->allStagesAllColorsPanel;
    p.SetMe(pic);
    // Lists the positions of the active slots in one row, so that a gap at the start shows up as
    // well as a wrong number.
    auto slots = [&](int row) {
        std::vector<int> used;
        for (size_t s = 0; s < p.Row(row)->size(); ++s)
            if ((*p.Row(row))[s]->gameObject()->activeSelf()) used.push_back(static_cast<int>(s));
        return used;
    };
    // Slot 0 of the first row stays empty, which leaves nine places there. The other 12 - 9 = 3
    // colours go on from slot 0 of the second row.
    EXPECT_EQ(slots(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(slots(1), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(p.colorIndsPanelList[1]->activeSelf());
    EXPECT_FALSE(p.colorIndsPanelList[2]->activeSelf());
    // Colour indexes run on across the rows: nine colours come before this row, so its slot 2
    // holds 9 + 2 = 11.
    EXPECT_EQ((*p.Row(1))[2]->myCIIndex, 11);
    EXPECT_EQ(p.shownSlots(), 12);
    // Their arrival is now recorded as shown.
    for (const ColorIndex& c : pic->colorInds) EXPECT_TRUE(c.dropped);
}

TEST_F(ResultPanelsTest, TheCompletePanelsHintLiftsTheColourButtonOnceUntilPressed) {
    auto pic = MakePicture(1, 4, {{T::Distance, 10}}, 4);
    for (ColorIndex& c : pic->colorInds) c.done = true;
    LevelsPassedCompletePanel& p = *colours()->allStagesAllColorsPanel;
    p.SetMe(pic);
    EXPECT_FALSE(p.hintShown());  // not before the panel is open
    Wait(0.6);
    ASSERT_TRUE(p.hintShown());
    // The panel holds its hint through a more general type, so the cast is checked before any
    // field of the tutorial highlight is read.
    auto* hint = dynamic_cast<TutorialUIHighlight*>(p.uiHighlight.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->shown());
    // Compared letter for letter with the text on screen, spelling included; changing the label
    // means changing this line too.
    EXPECT_EQ(hint->defaultLbl->text(), "Level fineshed!\nColors collected");
    EXPECT_EQ(hint->buttonHigh.get(), p.colorItNowButton.get());
    // Lifted over the dark, onto the hint's canvas above the panels.
    Canvas* lifted = p.colorItNowButton->gameObject()->GetComponentInParent<Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_GT(lifted->sortingOrder, p.gameObject()->GetComponentInParent<Canvas>()->sortingOrder);
    EXPECT_FALSE(p.blockRaycasts->activeSelf());
    EXPECT_TRUE(p.colorButtonAnimator->enabled());  // colours left to paint: the colour button calls
    EXPECT_EQ(host.settings().GetInt("goGalFromGamOv"), 0);
    p.colorItNowButton->onClick.Invoke();
    // A static flag, so it outlives the level. That is why the panel filled after the next Load
    // shows no hint although its object is new.
    EXPECT_TRUE(ResultPanelHint::tutorialColorItNowPressed);
    EXPECT_EQ(host.settings().GetInt("goGalFromGamOv"), 1);
    // The press leaves for the colouring scene: the panel is gone with its level. The next
    // level's complete panel shows no hint.
    Load(1, 0);
    // Fetched anew, because the earlier reference points to a panel that went away with its level.
    LevelsPassedCompletePanel& again = *colours()->allStagesAllColorsPanel;
    auto next = MakePicture(2, 4, {{T::Distance, 10}}, 4);
    for (ColorIndex& c : next->colorInds) c.done = true;
    again.SetMe(next);
    Wait(0.6);
    EXPECT_FALSE(again.hintShown());
}

// Derives from the plain panels fixture and not from the one above, because progress has to be
// arranged before the level is loaded.
class IncompletePanelTest : public PanelsTest {
protected:
    /// Picture 2 with stage 1 fully collected and stage 0 missing its first two colours; the
    /// last stage (3) is played, its first colour collected, and the level ends passed.
    void EndWithColoursMissing() {
        // Changes the progression's own picture, not a copy, so the level loaded further down
        // starts from these stage and colour marks.
        Colorizer& c = *progression->colorizers[2];
        for (int s = 0; s < 3; ++s) {
            c.stages[static_cast<size_t>(s)].stagePassed = true;
            for (int i : c.stages[static_cast<size_t>(s)].indexes)
                c.colorInds[static_cast<size_t>(i)].done = true;
        }
        // A stage lists its colours as indexes into the whole picture, so each mark goes through
        // that list. Taking back two leaves stage 0 passed but incomplete.
        c.colorInds[static_cast<size_t>(c.stages[0].indexes[0])].done = false;
        c.colorInds[static_cast<size_t>(c.stages[0].indexes[1])].done = false;
        Load(2, 3);
        colours()->CloseObjectivesPanel();
        host.Step();
        Collect(0);
        // Marking the target as reached before the game over is what makes this end count as a
        // passed level and leads to this panel.
        driver()->SetGameTargetReached();
        dot()->CauseGameOver();
        // Steps until the panel reports itself filled, but at most 600 times, so a panel that
        // never comes fails the assertion below and does not hang the run.
        for (int i = 0; i < 600 && !panel().isSet; ++i) host.Step();
        ASSERT_TRUE(panel().isSet);
    }
    LevelsPassedIncompletePanel& panel() { return *colours()->allStagesPanel; }
};

TEST_F(IncompletePanelTest, StagesStillMissingColoursGetAButtonAndASecondFillDoesNothing) {
    EndWithColoursMissing();
    // Stage 0 misses two colours, stage 3 one; stages 1 and 2 are complete.
    ASSERT_EQ(panel().stageButtons().size(), 2u);
    const auto& names = panel().stageButtons();
    // Picture and stage are joined with the stage counted from 1: stage 0 of picture 2 reads "lvl
    // 2.1", stage 3 reads "lvl 2.4".
    EXPECT_EQ(names[0]->GetComponentInChildren<Text>()->text(), "lvl 2.1");
    EXPECT_EQ(names[1]->GetComponentInChildren<Text>()->text(), "lvl 2.4");
    const size_t total = panel().totalCiList.size();
    const int newly = panel().newlyCollectedsCount;
    // The panel is already filled, so this call must change nothing. Filling again would double
    // the buttons, the colour list and the count of new colours.
    panel().SetMe(colours()->currentColorizer);
    EXPECT_EQ(panel().stageButtons().size(), 2u);
    EXPECT_EQ(panel().totalCiList.size(), total);
    EXPECT_EQ(panel().newlyCollectedsCount, newly);
}

TEST_F(IncompletePanelTest, ALongRowShowsItsEndWaitsSlidesAndOnlyThenTheColoursFly) {
    EndWithColoursMissing();
    ScrollShowLong& row = *panel().scrollShowLong;
    ColorIndicsPanel& flight = *panel().colorIndicsPanelScr;
    // The rest of the test only has meaning for a row wider than its visible area; a short one
    // would have nothing to slide.
    ASSERT_TRUE(row.isLong);
    const Vec2 start = row.contentRT->anchoredPosition();
    // The checks fall at 0.35, 0.45, 1.0 and 1.15 s. The slide starts at about 0.4 s and lasts 0.7
    // s, so they land before it, just inside it, near its end and after it.
    host.AdvanceRealtime(0.35);
    EXPECT_FALSE(row.slide);  // waiting, its right end in view
    EXPECT_EQ(row.contentRT->anchoredPosition(), start);
    host.AdvanceRealtime(0.1);
    EXPECT_TRUE(row.slide);
    host.AdvanceRealtime(0.55);  // 0.6 s of the 0.7 s slide
    EXPECT_FALSE(row.animDone);
    // The colours must not take off while the row is moving, since the rings they belong to would
    // still be changing place.
    EXPECT_FALSE(flight.sending());
    EXPECT_EQ(flight.landed(), 0);
    host.AdvanceRealtime(0.15);
    EXPECT_TRUE(row.animDone);
    // Back on centred anchors without a jump: the row's left end lines up with the visible area's.
    EXPECT_EQ(row.contentRT->anchorMin(), Vec2(0.5f, 0.5f));
    EXPECT_NEAR(ScreenRect(row.contentRT.get()).x, ScreenRect(row.parentRT.get()).x, 1.5f);
    EXPECT_TRUE(flight.sending());
    host.AdvanceRealtime(3);
    EXPECT_EQ(flight.landed(), panel().newlyCollectedsCount);
    // Without this the comparison above would also hold with no colour at all, as 0 equals 0.
    EXPECT_GT(flight.landed(), 0);
}

TEST_F(ResultPanelsTest, TheStagePassedHeaderSaysWhetherEveryColourCameIn) {
    HeaderLevelPassed& h = *colours()->headerLevelPassed;
    h.SetMe({Entry(0, true), Entry(1, true)});
    EXPECT_EQ(h.myText->text(), h.passedWithAllColors);
    // A single missing colour is enough to switch the text. Both texts are compared with the
    // header's own fields, so rewording them does not break the test.
    h.SetMe({Entry(0, true), Entry(1, false)});
    EXPECT_EQ(h.myText->text(), h.passedWithoutAllColrs);
}

// --- the best score -----------------------------------------------------------------

TEST_F(ResultPanelsTest, TheBestScorePanelHoldsTheGameWhileOpenAndShowsTheAndroidButton) {
    // The argument includes inactive objects in the search, which is needed because the panel is
    // hidden until it is activated.
    BestScorePanel* p = host.scene().FindObjectOfType<BestScorePanel>(true);
    ASSERT_NE(p, nullptr);
    // Replaced before Activate, so the buttons follow the Android rule on whatever machine runs
    // the test.
    p->platformButtons = [](GameObject* googlePlay, GameObject* gameCenter) {
        ApplyPlatformButtons(DevicePlatform::Android, googlePlay, gameCenter);
    };
    p->googlePlayButton->SetActive(false);  // as laid out: Android leaves it so
    colours()->CloseObjectivesPanel();
    host.Step();
    p->Activate(31, 12);
    EXPECT_FALSE(p->gameCenterButton->activeSelf());
    EXPECT_FALSE(p->googlePlayButton->activeSelf());
    Wait(0.8);
    EXPECT_EQ(p->bestScoreTxt->text(), "31");  // counted up from 12
    EXPECT_EQ(host.engine().time().timeScale, 0);
    // Its leaderboard button opens the games service's board (signing in first when needed).
    p->googlePlayButton->SetActive(true);
    auto* games = host.runtime().fakes()->games;
    // Counted relative to this moment, so boards opened earlier do not matter; one press must add
    // exactly one.
    const size_t shownBefore = games->leaderboardsShown.size();
    p->googlePlayButton->GetComponent<Button>()->Press();
    host.Step();
    EXPECT_EQ(games->leaderboardsShown.size(), shownBefore + 1);
    p->ClosePanelButton();
    Wait(0.5);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_GT(host.engine().time().timeScale, 0);
}

class BestScoreShareTest : public PanelsTest {
protected:
    static void SetUpTestSuite() {
        // Runs before the suite's first host is created, so that host gets a window and there is a
        // drawn screen to capture. The matching teardown restores the defaults for later suites.
        hostOptions = {};
        hostOptions.window = true;
    }
    static void TearDownTestSuite() { hostOptions = {}; }
};

TEST_F(BestScoreShareTest, SharingSendsAPictureOfTheScreen) {
    Load(1, 0);
    BestScorePanel* p = host.scene().FindObjectOfType<BestScorePanel>(true);
    p->Activate(40, 10);
    Wait(0.6);
    auto* share = host.runtime().fakes()->share;
    // The fake reports this as the place the picture went, and the same text comes back in the
    // notice checked at the end.
    share->location = "/home/player/Pictures";
    p->Share();
    host.Step(2);
    ASSERT_EQ(share->shares.size(), 1u);
    EXPECT_EQ(share->shares[0].title, "Tovanel game");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(share->shares[0].text.rfind("My best score from \"Tovanel game\"!", 0), 0u);
    const std::filesystem::path file = share->shares[0].filePath;
    EXPECT_EQ(file.filename(), "score_img.png");
    EXPECT_EQ(file.parent_path(), host.paths().CacheDir());
    // The size call throws if there is no file, and the limit rules out an empty or nearly empty
    // picture.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Where it went is told in a notice drawn over the panel, not hidden under it.
    auto* notices = host.scene().FindObjectOfType<NotificationsPanel>();
    ASSERT_NE(notices, nullptr);
    ASSERT_NE(notices->Current(), nullptr);
    EXPECT_EQ(notices->Current()->text(), "Saved to /home/player/Pictures");
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    EXPECT_GT(notices->gameObject()->GetComponentInParent<Canvas>()->sortingOrder,
              p->gameObject()->GetComponentInParent<Canvas>()->sortingOrder);
}

}  // namespace
}  // namespace tv::test
