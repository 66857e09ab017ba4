// Every panel of a level on a real (headless) screen, 9:16 and 9:20: each is brought up
// the way play brings it up, given time to open, checked for texts that do not fit and
// for parts that overlap, and written out for a look when TOVANEL_TEST_SHOTS is set.
#include "colouring/Colorizer.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "hud/PlayerPowerResources.h"
#include "hud/PowerupsManager.h"
#include "panels/PanelsFixture.h"
#include "services/Videos.h"
#include "session/GameSceneManager.h"
#include "session/NoVideoPanel.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "hud/UIManager.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/AppPanels.h"
#include "shell/MessageBox.h"
#include "shell/NotificationsPanel.h"
#include "shell/RatePanel.h"

namespace tv::test {
namespace {

// Brings up one panel per step in the loaded game scene, or in the empty and home scenes, at two
// screen sizes. A test prepares progress, resources or score, loads a level, closes the start
// panel where it is in the way, and then pauses, dies or calls the owner of the panel. After a
// real-time wait, Shot draws a frame and ExpectLaidOut measures the same panel. The layout checks
// run whether or not pictures are written, so the tests can fail without the environment variable.
struct ScreenSize {
    int w, h;
};

class PanelShots : public PanelsTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // GoogleTest runs this before it constructs the suite's first fixture, so the options are
    // already set when a test's members are built.
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = true;
    }
    // The options are static and outlive the suite; resetting them keeps the window setting from
    // reaching later suites.
    static void TearDownTestSuite() { hostOptions = {}; }
    void SetUp() override {
        PanelsTest::SetUp();
        // Tap flips y with screenH and ExpectLaidOut holds the card inside both values, so they
        // must match the size given to Resize.
        screenW = GetParam().w;
        screenH = GetParam().h;
        host.Resize(screenW, screenH);
        // Counts on the power-up buttons, as a player who has some would see them.
        resources->upgrades = 2;
        resources->slowdowns = 1;
        resources->extraLines = 4;
    }
    FakeRewardedVideo& Video() { return *host.runtime().fakes()->rewardedVideo; }
    /// Passes every stage of `picture` but its last and collects their colours, `leaveMissing`
    /// of them excepted; the level then plays the last stage.
    void AllButTheLastStage(int picture, int leaveMissing) {
        Colorizer& c = *progression->colorizers.at(static_cast<size_t>(picture));
        const int last = static_cast<int>(c.stages.size()) - 1;
        int left = leaveMissing;
        for (int s = 0; s < last; ++s) {
            c.stages[static_cast<size_t>(s)].stagePassed = true;
            // The count drops on every colour visited, even once below zero. With leaveMissing 2
            // the tests see 2, 1, 0, -1: the first two colours are skipped and all later ones are
            // done. With 0 none is skipped.
            for (int i : c.stages[static_cast<size_t>(s)].indexes)
                if (left-- <= 0) c.colorInds[static_cast<size_t>(i)].done = true;
        }
        Load(picture, last);
        colours()->CloseObjectivesPanel();
        host.Step();
    }
};

TEST_P(PanelShots, ObjectivesAtTheStart) {
    Load(3, 1);
    Wait();
    Shot("objectives");
    ExpectLaidOut(Find("ObjectivesPanel"));
}

TEST_P(PanelShots, ObjectivesOfTheBonusLevel) {
    Load(3, 0, ModeGame::bonusLevel);
    Wait();
    Shot("objectives_bonus");
    ExpectLaidOut(Find("ObjectivesPanel"));
}

TEST_P(PanelShots, Pause) {
    Load(2, 0);
    colours()->CloseObjectivesPanel();
    host.Advance(1.5);
    Collect(1);
    host.scene().FindObjectOfType<PauseAndTimeManager>()->TogglePause();
    Wait();
    Shot("pause");
    ExpectLaidOut(Find("PausePanel"));
}

// One death for each kind of continue offer. The third case still holds a free continue, but one
// was already used on this level, and that is what rules out another.
TEST_P(PanelShots, GameOverWithEachContinue) {
    struct Case {
        const char* name;
        int freeContinues;
        int usedContinues;
    };
    for (const Case& k :
         {Case{"game_over_free", 2, 0}, Case{"game_over_video", 0, 0}, Case{"game_over_none", 1, 1}}) {
        // The three cases share the same lines, so the trace tells which one a failure belongs to.
        SCOPED_TRACE(k.name);
        resources->freeContinues = k.freeContinues;
        Load(2, 1);
        colours()->CloseObjectivesPanel();
        host.Advance(1);
        Collect(0);
        // Set after the level is loaded and before the death, so the game over panel is opened
        // with this count.
        session->usedContinues = k.usedContinues;
        Die();
        Wait();
        Shot(k.name);
        ExpectLaidOut(Find("GameOverPanel"));
    }
}

TEST_P(PanelShots, NoVideo) {
    Load(2, 1);
    colours()->CloseObjectivesPanel();
    host.Step();
    Die();
    Wait();
    // The notices come up over the result of the death, with no action to run on closing. The
    // second is asked for without this test closing the first.
    Videos::Instance->ShowGenericNoVideo(nullptr);
    Wait();
    Shot("no_video");
    ExpectLaidOut(Videos::Instance->noVideoPanel->gameObject());
    Videos::Instance->ShowGenericVideoSkipped(nullptr);
    Wait();
    Shot("video_skipped");
    ExpectLaidOut(Videos::Instance->vidSkippedPnl->gameObject());
}

TEST_P(PanelShots, StagePassedWithItsFlyingColours) {
    Load(1, 0);
    colours()->CloseObjectivesPanel();
    host.Advance(1);
    Collect(0);
    Collect(2);
    // Marks the target as met without playing for it, so the death ends in a passed stage instead
    // of a game over.
    driver()->SetGameTargetReached();
    Die();
    // The first picture is taken at 1.2 seconds, with colours on their way; the layout is measured
    // at about 3.7 seconds, when they have had time to land.
    Wait(1.2);
    Shot("stage_passed_flying");
    Wait(2.5);
    Shot("stage_passed");
    ExpectLaidOut(Find("StagePassedPanel"));
}

TEST_P(PanelShots, PictureComplete) {
    AllButTheLastStage(1, 0);
    // The last stage's colours complete the picture, since the helper left none missing; this
    // leads to AllColorsPanel.
    for (size_t k = 0; k < colours()->ciListForLevel.size(); ++k) Collect(k);
    driver()->SetGameTargetReached();
    Die();
    Wait(1.4);
    Shot("picture_complete_flying");
    Wait(3);
    Shot("picture_complete");
    ExpectLaidOut(Find("AllColorsPanel"));
}

TEST_P(PanelShots, PictureIncomplete) {
    // Two colours of earlier stages stay missing, so passing the last stage completes the stages
    // but not the colours, and AllStagesPanel comes up instead.
    AllButTheLastStage(2, 2);
    Collect(0);
    driver()->SetGameTargetReached();
    Die();
    Wait(3);
    Shot("picture_incomplete");
    ExpectLaidOut(Find("AllStagesPanel"));
}

TEST_P(PanelShots, BestScore) {
    host.settings().SetInt(ScoreManager::PPBestScore, 27);
    Load(1, 1);
    colours()->CloseObjectivesPanel();
    host.Step();
    // 42 beats the stored best of 27, which is what brings up the best score panel after the
    // death.
    scores()->InitScores(42, 0);
    Die();
    Wait(1.5);
    Shot("best_score");
    ExpectLaidOut(Find("BestScorePanel"));
}

TEST_P(PanelShots, Notice) {
    Load(1, 0);
    colours()->CloseObjectivesPanel();
    host.Advance(1);
    driver()->SetGameTargetReached();
    Wait(0.5);
    Shot("notice");
    // The ball is still alive here: the notice comes from reaching the target. FindActive passes
    // over hidden objects of the same name.
    ExpectLaidOut(FindActive("Notification"));
}

TEST_P(PanelShots, TheTutorialsMessagesAndTheDeveloperAlert) {
    Load(0, 0);  // the tutorial level opens with its colour explanation over the start panel
    Wait();
    Shot("explanation");
    ExpectLaidOut(FindActive("ExplanationPanel"));
    auto* ui = host.scene().FindObjectOfType<UIManager>();
    colours()->CloseExplanationPanel();
    ui->ShowTutorialAskPanel();
    Wait();
    Shot("tutorial_ask");
    ExpectLaidOut(FindActive("TutorialAskPanel"));
    // The alert is raised while the question is still open. Only the alert's own parts are
    // compared with each other, so lying over the question does not count as an overlap.
    ui->devSettingsOffedAlert->SetActive(true);
    Wait();
    ExpectLaidOut(FindActive("DevSettingsOffPanel"));
}

TEST_P(PanelShots, TheAppsMessageBoxAndRatePanel) {
    ASSERT_TRUE(host.Load("Empty"));
    Scene& s = host.scene();
    s.BeginBuild();
    auto kit = std::make_shared<UiKit>(s, UiTheme::Load(host.engine()));
    const AppPanelsLayout l = AppPanelsLayout::Load(host.engine());
    Transform* canvas = kit->Canvas("Canvas");
    MessageBox* box = BuildMessageBox(*kit, canvas, l.messageBox, l.motion);
    RatePanel* rate = BuildRatePanel(*kit, canvas, l.rate, l.motion);
    s.EndBuild();
    MessageBox* copy = box->Activate("Your picture was saved to the gallery.");
    Wait();
    Shot("message_box");
    ExpectLaidOut(copy->gameObject());
    // Ok destroys the copy once its closing animation ends, so the pointer must not be used after
    // the wait that follows.
    copy->Ok();
    Wait();
    rate->Show();
    Wait();
    Shot("rate");
    ExpectLaidOut(rate->gameObject());
}

TEST_P(PanelShots, PowerUpOffersOnTheHomeMenu) {
    ASSERT_TRUE(host.Load("Home"));
    Wait(1);
    auto* m = host.scene().FindObjectOfType<PowerupsManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->forGamePlay());
    m->ClickHealthPU();  // outside play a press offers three for a video
    Wait();
    Shot("offer_health");
    ExpectLaidOut(m->vidForLifePnl.get());
    // The fake video's outcome has to be chosen before WatchForHealth asks for the video.
    Video().nextResult = RewardedVideoResult::Finished;
    m->WatchForHealth();
    Wait();
    Shot("given_health");
    ExpectLaidOut(m->givenLifePnl.get());
    // SetUp gave 2 upgrades, so the total proves that the reward was added to them and did not
    // replace them.
    EXPECT_EQ(resources->upgrades, 2 + PowerupsManager::kVideoReward);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelShots, ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1200}),
                         [](const auto& info) {
                             // The suffix makes names such as Screens/PanelShots.Pause/540x960.
                             // GoogleTest wants it unique and made of letters, digits or
                             // underscores, hence the plain x.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace tv::test
