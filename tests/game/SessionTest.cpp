/*
 * Tests how stored settings reach the static GlobalData values, and how PlaySession keeps, resets
 * and hands on the state of a play session. The settings test needs only a store, while the
 * session tests each start a host and build their own behaviours in its scene. They drop the
 * host's survivors first, because a second PlaySession destroys itself while another one is the
 * instance.
 */
#include <gtest/gtest.h>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "game/GameTestUtil.h"
#include "host/GameStaticsGuard.h"
#include "host/TestHost.h"
#include "scenes/Survivors.h"
#include "session/GlobalData.h"
#include "session/PlaySession.h"

namespace tv::test {

TEST(GlobalDataTest, ReadsStoredSettingsWithFallbacks) {
    // InitializeSettings writes static members, which outlive the test, hence the guard around the
    // whole body.
    GameStaticsGuard statics;
    // Each row gives what is stored and what must be read back. Only 1 restricts the camera, so a
    // stored 2 reads as false, and an unknown control name such as "Sideways" falls back to
    // LineFree.
    struct Case {
        const char* restrictCam;  // nullptr: absent
        const char* controlType;
        bool camRestricted;
        ControlType type;
    } cases[] = {
        {nullptr, nullptr, false, ControlType::LineFree},
        {"1", "LineRest", true, ControlType::LineRest},
        {"2", "", false, ControlType::LineFree},
        {"0", "Sideways", false, ControlType::LineFree},
        {"1", "Rect", true, ControlType::Rect},
    };
    for (const Case& c : cases) {
        // The store is new for each row, but the statics still hold the row before. The third row
        // follows one that left true and LineRest, so it passes only if the fallbacks are really
        // written.
        SettingsStore store;
        if (c.restrictCam) store.SetInt(GlobalData::restrictCamPPS, std::atoi(c.restrictCam));
        if (c.controlType) store.SetString(GlobalData::controlTypePPS, c.controlType);
        store.SetFloat(GlobalData::ballSpeedPPS, 2.5f);
        store.SetInt(GlobalData::stepToColorPPS, 7);
        GlobalData::InitializeSettings(store);
        EXPECT_EQ(GlobalData::camRestricted, c.camRestricted) << (c.restrictCam ? c.restrictCam : "absent");
        EXPECT_EQ(GlobalData::controlType, c.type) << (c.controlType ? c.controlType : "absent");
        EXPECT_FLOAT_EQ(GlobalData::ballSpeed, 2.5f);
        EXPECT_FLOAT_EQ(GlobalData::camSpeed, 0.0f);  // absent reads 0
        EXPECT_EQ(GlobalData::stepToColor, 7);
    }
}

TEST(PlaySessionTest, FinishedModeMapping) {
    TestHost host;
    DropSurvivors(host.engine());  // this case brings its own
    auto* ps = MakeBehaviour<PlaySession>(host.scene(), "session");
    // The two ordinary playing modes end in finishedLevel and the bonus level in its own finished
    // mode. The remaining modes map to themselves, so finishing twice changes nothing.
    const std::pair<ModeGame, ModeGame> cases[] = {
        {ModeGame::tutorial, ModeGame::finishedLevel},          {ModeGame::game, ModeGame::finishedLevel},
        {ModeGame::bonusLevel, ModeGame::finishedBonusLevel},   {ModeGame::undefined, ModeGame::undefined},
        {ModeGame::finishedLevel, ModeGame::finishedLevel},     {ModeGame::finishedBonusLevel, ModeGame::finishedBonusLevel},
        {ModeGame::noTargets, ModeGame::noTargets},
    };
    for (auto [from, to] : cases) {
        ps->gameMode = from;
        ps->SetFinishedGameMode();
        EXPECT_EQ(ps->gameMode, to) << ToString(from);
    }
}

TEST(PlaySessionTest, ContinueAndClearKeepTheDocumentedFields) {
    TestHost host;
    DropSurvivors(host.engine());  // this case brings its own
    auto* ps = MakeBehaviour<PlaySession>(host.scene(), "session");
    // Both flags start out true, so that the checks below show Continue clearing them.
    ps->wentAwayFromBonusLvl = ps->wentAwayFromSimpleLvl = true;
    ps->Continue();
    ps->Continue();
    EXPECT_EQ(ps->usedContinues, 2);
    EXPECT_FALSE(ps->wentAwayFromBonusLvl);
    EXPECT_FALSE(ps->wentAwayFromSimpleLvl);

    // From here each field gets a value that a reset would visibly change; usedContinues is still
    // 2 from the calls above. Without that, a field that was cleared could not be told from one
    // that was left alone.
    ps->gameMode = ModeGame::game;
    ps->currentColorizerStage = 2;
    ps->dotYOnDeath = 12.5f;
    ps->camStoppedAt = 9;
    ps->stageChosenFromCompletionList = true;
    ps->SetCheckCompletionOnStart(true);
    ps->scoreFromStarsOnDeath = 4;
    ps->progression = 3;
    ps->targetReached = ps->targetJustReached = ps->nullifyTargetForSession = true;
    ps->currentColorizer = std::make_shared<Colorizer>();
    ps->SetContinueColorIndexes({ColorIndex{}});
    ps->StartNewSession();
    EXPECT_EQ(ps->usedContinues, 0);
    EXPECT_EQ(ps->scoreFromStarsOnDeath, 0);
    EXPECT_EQ(ps->progression, 0);
    EXPECT_FALSE(ps->targetReached || ps->targetJustReached || ps->nullifyTargetForSession);
    EXPECT_EQ(ps->currentColorizer, nullptr);
    EXPECT_FALSE(ps->hasCiContinueList);
    // Left as they are.
    EXPECT_EQ(ps->gameMode, ModeGame::game);
    EXPECT_EQ(ps->currentColorizerStage, 2);
    EXPECT_FLOAT_EQ(ps->dotYOnDeath, 12.5f);
    EXPECT_FLOAT_EQ(ps->camStoppedAt, 9);
    EXPECT_TRUE(ps->stageChosenFromCompletionList);
    EXPECT_TRUE(ps->CheckCompletionOnStart());
}

TEST(PlaySessionTest, SecondInstanceDestroysItselfAndFirstSurvivesSceneLoads) {
    TestHost host;
    DropSurvivors(host.engine());  // this case brings its own
    auto* first = MakeBehaviour<PlaySession>(host.scene(), "session");
    // The value 5 marks the first session, so the last check can tell that its state survived as
    // well as its pointer.
    first->usedContinues = 5;
    ASSERT_TRUE(host.Load("Empty"));
    ASSERT_EQ(PlaySession::Instance.get(), first);
    auto* second = MakeBehaviour<PlaySession>(host.scene(), "session copy");
    // The Ref can be asked whether its object still lives, whereas the raw pointer must not be
    // used once the step below has removed the duplicate.
    Ref<PlaySession> secondRef(second);
    host.Step();
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(PlaySession::Instance.get(), first);
    EXPECT_EQ(PlaySession::Instance->usedContinues, 5);
}

TEST(PlaySessionTest, StartGameSceneTakesThePictureFromTheProgressionOnlyWhenAsked) {
    TestHost host;
    DropSurvivors(host.engine());  // this case brings its own
    // Three pictures of three stages each make picture 2 and stage 1 valid choices. The two
    // numbers differ and neither is 0, so swapped or default values would show.
    auto* prog = MakeBehaviour<ColorizersProgression>(host.scene(), "progression", [](ColorizersProgression& p) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<Colorizer>();
            c->myIndex = i;
            c->stages.resize(3);
            p.colorizers.push_back(c);
        }
    });
    prog->SetCurrentColorizer(2, 1);
    auto* ps = MakeBehaviour<PlaySession>(host.scene(), "session");
    ps->StartNewSession();
    // The call with false has to come first: once the call with true has set the picture, a null
    // pointer could no longer prove that the progression was ignored.
    ps->StartGameScene(false, "LevelSelection");
    EXPECT_EQ(ps->currentColorizer, nullptr);
    ps->StartGameScene(true, "LevelSelection");
    ASSERT_NE(ps->currentColorizer, nullptr);
    EXPECT_EQ(ps->currentColorizer->myIndex, 2);
    EXPECT_EQ(ps->currentColorizerStage, 1);
}

}  // namespace tv::test
