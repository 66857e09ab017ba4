/*
 * Checks what the driver reports, stores and shows when a level ends, is left or is returned to.
 * Apart from the return from colouring, a case calls Play, sends the ball straight down with Aim
 * and advances four seconds, which covers the fall and the delay before the death is announced.
 * The assertion on dotDied stops the case there if the ball still lives, because the later checks
 * depend on it. Results are read from the fake analytics sink, the session, the panels and the
 * saved colorizer.
 */
#include "colouring/ColorInGameManager.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "game/GameSceneFixture.h"
#include "playfield/ObstacleGenerator.h"
#include "services/Videos.h"
#include "shell/NoVidPnl.h"

namespace tv::test {

TEST_F(GameSceneTest, LevelStartAndEndSendTheirAnalyticsEvents) {
    // Stage indices count from 0 but event names count from 1, so picture 1 with stage 1 is
    // reported as "Level 1.2".
    Play(1, 1);
    auto* sink = host.runtime().fakes()->analytics;
    EXPECT_EQ(sink->Count("Level 1.2 started"), 1);
    bool sawStart = false;
    // The sink holds events of several kinds; get_if gives null for the others, so just
    // progression events are compared.
    for (const AnalyticsEvent& e : sink->events)
        if (auto* p = std::get_if<ProgressionEvent>(&e))
            sawStart = sawStart || (p->status == ProgressionStatus::Start && p->progression01 == "Level 1.2");
    EXPECT_TRUE(sawStart);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    EXPECT_EQ(sink->Count("Level 1.2 failed"), 1);
    EXPECT_EQ(sink->Count("Level 1.2 colors failed"), 1);
    EXPECT_EQ(sink->Count("Level 1.2 passed"), 0);
}

TEST_F(GameSceneTest, LeavingAfterATutorialDeathClearsTheSessionAndReportsIt) {
    Play(0);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    // Set by hand so that the zero expected below has to come from GoToLevelSelection.
    session->usedContinues = 1;
    driver()->GoToLevelSelection();
    EXPECT_EQ(session->usedContinues, 0);
    EXPECT_EQ(session->currentColorizer, nullptr);
    EXPECT_EQ(host.runtime().fakes()->analytics->Count("Tutorial failed"), 2);  // attribution and design
}

TEST_F(GameSceneTest, ReturningFromTheColouringSceneShowsTheFinishingPanelOnly) {
    // The level had ended; the player went to colour and comes back.
    session->wentAwayFromSimpleLvl = true;
    // These values must be in place before Play, since the scene start acts on them. Play
    // overwrites the colorizer, stage and mode in the session and leaves the rest alone.
    session->SetCheckCompletionOnStart(true);
    session->dotYOnDeath = 30;
    session->camStoppedAt = 28;
    session->targetReached = false;
    Play(1, 0, ModeGame::game);
    EXPECT_TRUE(dot()->manuallyDisabledRenderers);  // hidden
    EXPECT_FALSE(mover()->cameraIsMoving);
    EXPECT_TRUE(host.scene().FindObjectOfType<ObstacleGenerator>(true)->generationRestricted);
    auto* colours = host.scene().FindObjectOfType<ColorInGameManager>();
    EXPECT_TRUE(colours->finishingPanelShown);
    EXPECT_FALSE(colours->objectivesPanelOpen);
    EXPECT_FALSE(drawer(1)->listenDrawInput);
    // The distance continues from the stored camStoppedAt of 28 instead of starting again at 0.
    EXPECT_NEAR(mover()->DistancePassed(), 28, 1e-4);
}

TEST_F(GameSceneTest, SkippedVideoOpensItsPanelAndDropsTheContinue) {
    Play(1);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    auto* fake = host.runtime().fakes()->rewardedVideo;
    // The result has to be chosen before ContinueButton, which starts the video.
    fake->nextResult = RewardedVideoResult::Skipped;
    driver()->ContinueButton();
    host.Step(2);
    EXPECT_EQ(session->usedContinues, 0);
    EXPECT_TRUE(driver()->videoCalled);  // until the panel is closed
    ASSERT_TRUE(Videos::Instance);
    auto* skipped = static_cast<NoVidPnl*>(Videos::Instance->vidSkippedPnl.get());
    ASSERT_NE(skipped, nullptr);
    EXPECT_TRUE(skipped->isOpen());
    skipped->Close();
    host.AdvanceRealtime(0.5);  // its closing plays, then the close action runs
    EXPECT_FALSE(skipped->gameObject()->activeSelf());
    EXPECT_FALSE(driver()->videoCalled);
    // Failed counts as watched.
    fake->nextResult = RewardedVideoResult::Failed;
    driver()->ContinueButton();
    host.Step(2);
    EXPECT_EQ(session->usedContinues, 1);
}

}  // namespace tv::test

namespace tv::test {

TEST_F(GameSceneTest, BonusLevelWithoutAllColoursSavesItsColoursAndPassesNoStage) {
    Play(1, 0, ModeGame::bonusLevel);
    ASSERT_EQ(driver()->currentGameMode, ModeGame::bonusLevel);
    auto* cim = host.scene().FindObjectOfType<ColorInGameManager>();
    // With at least two colours in the level, collecting one leaves the colour target unreached.
    ASSERT_GE(cim->ciListForLevel.size(), 2u);
    const int got = cim->ciListForLevel[0].index;
    cim->SetColorCollected(got);  // one colour of several
    ASSERT_FALSE(driver()->colorTargetReached);
    const int highest = progression->GetHighestColorizerIndex();
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    EXPECT_FALSE(driver()->gameTargetReached);
    EXPECT_EQ(progression->GetHighestColorizerIndex(), highest);
    // Loading the saved state into a copy lets the loop compare both what was written and what the
    // running level holds.
    Colorizer saved = *progression->colorizers[1];
    saved.LoadStateFromXml();
    ASSERT_FALSE(saved.stages.empty());
    for (size_t s = 0; s < saved.stages.size(); ++s) {
        EXPECT_FALSE(driver()->GetColorizer()->stages[s].stagePassed) << s;
        EXPECT_FALSE(saved.stages[s].stagePassed) << s;
    }
    bool kept = false;
    for (const ColorIndex& c : saved.colorInds) kept = kept || (c.index == got && c.done);
    EXPECT_TRUE(kept) << "the colour collected is saved";
}

}  // namespace tv::test
