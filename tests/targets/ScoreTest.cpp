/*
 * Checks the scoring shown to the player: the countdown to a score target, held stars, the stored
 * best score and the height climbed, plus objective texts and the row of missing colours.
 * ScoreTest::Build wires a ScoreManager to texts, a camera transform and a driver, and gives it
 * panel and leaderboard hooks that record their arguments. Tests then add points by direct calls,
 * or move the camera and step the host, and read back counters, texts and recorded calls. Points
 * (AddStarScore) and held stars (AddStar) are separate counts. The last three tests set up what
 * they need themselves.
 */
#include <gtest/gtest.h>

#include <optional>

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "hud/GameColorIndics.h"
#include "hud/HudText.h"
#include "hud/ObjectivesPanel.h"
#include "hud/ScoreManager.h"
#include "hud/UIManager.h"
#include "hud/UIStageIndic.h"
#include "scenes/Survivors.h"
#include "session/GameSceneManager.h"
#include "session/PlaySession.h"
#include "shell/NotificationsPanel.h"

namespace tv::test {

/// A score manager with its texts, a camera to count and a driver that only takes reports.
class ScoreTest : public ::testing::Test {
protected:
    // Puts the level together between BeginBuild and EndBuild and runs one step before a test
    // touches it. Anything the manager should find when it starts, such as a stored best score,
    // must be in the settings before this call.
    void Build(ModeGame mode = ModeGame::game) {
        Scene& s = host.scene();
        DropSurvivors(host.engine());  // this bare level brings its own play session
        s.BeginBuild();
        session = s.CreateGameObject("session")->AddComponent<PlaySession>();
        session->gameMode = mode;
        cam = s.CreateGameObject("camera")->transform();
        notes = s.CreateGameObject("notes")->AddComponent<NotificationsPanel>();
        driver = s.CreateGameObject("driver")->AddComponent<GameSceneManager>();
        driver->notificationPanel = notes;
        ui = s.CreateGameObject("ui")->AddComponent<UIManager>();
        ui->scoreInGame = s.CreateGameObject("score")->AddComponent<HudText>();
        ui->starCountTxt = s.CreateGameObject("stars")->AddComponent<HudText>();
        score = s.CreateGameObject("scoreManager")->AddComponent<ScoreManager>();
        score->uiManager = ui;
        score->mainCamera = cam;
        score->gameSceneManager = driver;
        score->scoreTargetTxt = s.CreateGameObject("target")->AddComponent<HudText>();
        // Starts hidden, so a test can tell whether the target was put on show.
        score->scoreTargetTxt->gameObject()->SetActive(false);
        // Both hooks append to the fixture's vectors, so a test can check how often they ran as
        // well as the values they were given.
        score->bestScorePanel = [this](int n, int o) { panels.push_back({n, o}); };
        score->sendScoreToLeaderboard = [this](int b) { leaderboard.push_back(b); };
        s.EndBuild();
        host.Step();
    }
    std::string TargetText() { return score->scoreTargetTxt->text(); }
    // Reports end up in the notifications panel, so the length of its list tells how often the
    // target was announced.
    int Reports() { return static_cast<int>(notes->shown.size()); }

    // The host holds the scene; the pointers below refer into it and stay null until Build has
    // run.
    TestHost host;
    PlaySession* session = nullptr;
    Transform* cam = nullptr;
    NotificationsPanel* notes = nullptr;
    GameSceneManager* driver = nullptr;
    UIManager* ui = nullptr;
    ScoreManager* score = nullptr;
    std::vector<std::pair<int, int>> panels;
    std::vector<int> leaderboard;
};

TEST_F(ScoreTest, TargetTextCountsDownReportsOnceAndStaysDone) {
    Build();
    score->SetScoreTarget(10);
    score->checkAimEnabled = true;
    // The target is set and the check armed before the score comes in. 10 - 9 leaves 1 to go, one
    // point short of a report.
    score->InitScores(9, 0);
    EXPECT_EQ(TargetText(), "1");
    EXPECT_EQ(ui->scoreInGame->text(), "9");
    // The tenth point meets the target exactly, and that is enough: the text changes, the driver
    // is told and one report goes out.
    score->AddStarScore();
    EXPECT_EQ(score->scoreFromStars, 10);
    EXPECT_EQ(TargetText(), "done!");
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(driver->gameTargetReached);
    score->AddStar();  // a held star is no score point of its own
    EXPECT_EQ(ui->scoreInGame->text(), "10");
    // Past the target the score still climbs to 11, but the countdown must not go on to -1 and the
    // report must not repeat.
    score->AddStarScore();
    EXPECT_EQ(TargetText(), "done!");
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ui->scoreInGame->text(), "11");
}

TEST_F(ScoreTest, StageReachedBeforeShowsNoTargetAndReportsNothing) {
    Build();
    score->SetScoreTarget(10);
    score->DisableTargetText();  // the driver does this instead of arming the check
    // Twelve points pass the target of 10, so the silence comes from the check not being armed and
    // not from a low score.
    for (int i = 0; i < 12; ++i) {  // a star reaching the ball: its point, then the ball counts it
        score->AddStarScore();
        score->AddStar();
    }
    EXPECT_FALSE(score->scoreTargetTxt->gameObject()->activeSelf());
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(score->scoreFromStars, 12);
}

TEST_F(ScoreTest, BonusLevelStarsRaiseOnlyTheScore) {
    Build(ModeGame::bonusLevel);
    score->SetScoreTarget(10);
    // Both texts are captured before the stars arrive, because the test asks that they stay as
    // they were, whatever they say.
    const std::string target = TargetText(), stars = ui->starCountTxt->text();
    for (int i = 0; i < 3; ++i) {
        score->AddStarScore();
        score->AddStar();
    }
    EXPECT_EQ(score->scoreFromStars, 3);
    // The held count does rise in this mode; it is its text that is left alone.
    EXPECT_EQ(score->starCount, 3);
    EXPECT_EQ(TargetText(), target);
    EXPECT_EQ(ui->starCountTxt->text(), stars);
    EXPECT_EQ(ui->scoreInGame->text(), "3");
}

TEST_F(ScoreTest, HeldStarsAreCheckedAndSpent) {
    Build();
    // The answer is the return value and left is starCount afterwards. Stars are taken if spend is
    // set and there are enough: 5 - 3 leaves 2 and 3 - 3 leaves 0, while 2 against 3 is refused
    // and stays 2 instead of falling to -1.
    struct Case {
        int held, amount;
        bool spend, answer;
        int left;
    };
    for (Case c : {Case{5, 3, false, true, 5}, Case{5, 3, true, true, 2}, Case{2, 3, false, false, 2},
                   Case{2, 3, true, false, 2}, Case{3, 3, true, true, 0}}) {
        score->starCount = c.held;
        EXPECT_EQ(score->CheckStarEnough(c.amount, c.spend), c.answer)
            << c.held << " " << c.amount << " " << c.spend;
        EXPECT_EQ(score->starCount, c.left);
    }
    // Spending also refreshes the text: 4 - 1 shows as 3.
    score->starCount = 4;
    score->CheckStarEnough(1, true);
    EXPECT_EQ(ui->starCountTxt->text(), "3");
}

// One row: the mode, the best score already stored (nullopt for a first start), the new score and
// what must follow. A tie is no new best, so 9 against 9 opens no panel.
struct BestCase {
    ModeGame mode;
    std::optional<int> stored;
    int score;
    int best;    // stored afterwards
    bool panel;  // the best score panel opens with (score, old)
};

class BestScoreTest : public ScoreTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, BestIsStoredPanelOutsideTheTutorialLeaderboardAlways) {
    const BestCase c = GetParam();
    // Written before Build so that the manager starts with it. nullopt leaves the key absent, yet
    // the HasKey check below expects it to exist by then.
    if (c.stored) host.settings().SetInt("BestScore", *c.stored);
    Build(c.mode);
    EXPECT_EQ(ScoreManager::GetBestScore(host.engine()), c.stored.value_or(0));  // a first start reads 0
    EXPECT_TRUE(host.settings().HasKey("BestScore"));
    score->InitScores(c.score, 0);
    score->CheckBestScore();
    EXPECT_EQ(ScoreManager::GetBestScore(host.engine()), c.best);
    EXPECT_EQ(panels.size(), c.panel ? 1u : 0u);
    // The panel gets the old best too, so that value has to be read before the new one replaces
    // it: 21 over 20 gives (21, 20).
    if (c.panel) EXPECT_EQ(panels[0], std::make_pair(c.score, c.stored.value_or(0)));
    // What is sent is the best after the update, not the score of this run: 7 against a stored 20
    // sends 20. It goes out once, with or without a panel.
    EXPECT_EQ(leaderboard, std::vector<int>{c.best});
}

INSTANTIATE_TEST_SUITE_P(Score, BestScoreTest,
                         ::testing::Values(BestCase{ModeGame::game, std::nullopt, 7, 7, true},
                                           BestCase{ModeGame::game, 20, 7, 20, false},
                                           BestCase{ModeGame::game, 20, 21, 21, true},
                                           BestCase{ModeGame::tutorial, 3, 9, 9, false},
                                           BestCase{ModeGame::game, 9, 9, 9, false}));

TEST_F(ScoreTest, DistanceGrowsByWholeUnits) {
    Build();
    // Counting starts from the camera's height at this call, here 0.
    score->StartCamSoreCount();
    cam->SetPosition({0, 2.5f, 0});  // 2.5 units in one frame
    host.Step();
    EXPECT_EQ(score->scoreFromDistance, 2);
    // 2.9 is still 2 whole units. The fraction is carried along, so 3.0 gives 3 although the last
    // two moves were just 0.4 and 0.1 long.
    cam->SetPosition({0, 2.9f, 0});
    host.Step();
    EXPECT_EQ(score->scoreFromDistance, 2);
    cam->SetPosition({0, 3.0f, 0});  // the rest once the next whole unit is passed
    host.Step();
    EXPECT_EQ(score->scoreFromDistance, 3);
    EXPECT_EQ(score->scoreFromStars, 0);  // distance is not score
    // A continue counts again from where the camera was put back.
    score->InitScores(4, 0);
    // The jump to 40 comes before the restart, so it is not counted: 41.2 - 40 = 1.2 reads as 1.
    cam->SetPosition({0, 40, 0});
    score->StartCamSoreCount();
    cam->SetPosition({0, 41.2f, 0});
    host.Step();
    EXPECT_EQ(score->scoreFromDistance, 1);
    EXPECT_EQ(score->scoreFromStars, 4);
}

// Sharing, the leaderboard and the result panels read the best score in scenes without
// a score manager, also after the score manager's runtime has gone.
TEST(BestScoreReadTest, AnySceneReadsTheStoredBestThroughItsOwnEngine) {
    {
        // This host ends at the closing brace, and its manager with it. Its 7 must not show up in
        // the next host, which has nothing stored and reads 0.
        TestHost earlier;
        earlier.settings().SetInt("BestScore", 7);
        MakeBehaviour<ScoreManager>(earlier.scene(), "scoreManager");
        earlier.Step();
        EXPECT_EQ(ScoreManager::GetBestScore(earlier.engine()), 7);
    }
    TestHost host;
    EXPECT_EQ(ScoreManager::GetBestScore(host.engine()), 0);
    host.settings().SetInt("BestScore", 42);
    // No manager exists here, so the 42 has to come from the settings of the engine passed in.
    EXPECT_EQ(ScoreManager::Instance.get(), nullptr);
    EXPECT_EQ(ScoreManager::GetBestScore(host.engine()), 42);
}

TEST(ObjectiveTexts, StageTargetsReadAsTheGameSaysThem) {
    struct Case {
        GameTargetType type;
        float target;
        bool passed;
        const char* text;
    };
    using T = GameTargetType;
    // Times split into minutes and a rest: 75 is 1 minute and 15 seconds, and 61 takes the
    // singular twice. A zero part is left out, but the space after the minutes stays, hence the
    // blank at the end for 120. A distance keeps its fraction if it has one, and a passed stage
    // reads as completed instead of naming its target.
    for (Case c :
         {Case{T::Time, 75, false, "Survive 1 minute 15 seconds"},
          Case{T::Time, 120, false, "Survive 2 minutes "}, Case{T::Time, 45, false, "Survive 45 seconds"},
          Case{T::Time, 61, false, "Survive 1 minute 1 second"}, Case{T::Time, 1, false, "Survive 1 second"},
          Case{T::Distance, 100, false, "Fly 100 meters"}, Case{T::Distance, 12.5f, false, "Fly 12.5 meters"},
          Case{T::Score, 2500, false, "Score 2500 points"},
          Case{T::Distance, 100, true, "had been completed!"}}) {
        ColorizerStage s;
        s.gameTargetType = c.type;
        s.gameTarget = c.target;
        s.stagePassed = c.passed;
        EXPECT_EQ(ObjectivesPanel::GetTargetString(s), c.text);
    }
    EXPECT_EQ(ObjectivesPanel::ColorProgressionText(2, 5), "2 of 5");
}

TEST(ColourRow, MissingColoursFillRowsOfTheChosenLayout) {
    TestHost host;
    Scene& s = host.scene();
    s.BeginBuild();
    auto* g = s.CreateGameObject("row")->AddComponent<GameColorIndics>();
    g->stageIndPanelsParent = g->gameObject();
    // The rows start inactive, so the check on the second row shows that filling it switched it
    // on.
    for (int r = 0; r < 2; ++r) {
        GameObject* row = s.CreateGameObject("r", g->transform());
        row->SetActive(false);
        g->stageIndPanels.emplace_back(row);
    }
    // Each entry is the largest count for the layout at the same position, which holds a scale and
    // a number per row. From the second on that is two full rows: 2 * 5 = 10, up to 2 * 8 = 16.
    g->countLayouts = {4, 10, 12, 14, 16};
    g->indicsLayouts = {StageButtonLayout{1, 4}, StageButtonLayout{0.8f, 5}, StageButtonLayout{0.7f, 6},
                        StageButtonLayout{0.6f, 7}, StageButtonLayout{0.5f, 8}};
    // The object must be a child of the given parent, as the test counts indicators by the
    // children of each row.
    g->stageIndicPref = [](Scene& sc, Transform* parent) {
        GameObject* go = sc.CreateGameObject("ind", parent);
        go->AddComponent<UIStageIndic>();
        return go;
    };
    s.EndBuild();
    std::vector<ColorIndex> list;
    // Entries 2 and 5 are collected, which leaves 9 - 2 = 7 to show. The result is packed, so
    // position and colour index drift apart: 0, 1, 3 and so on.
    for (int i = 0; i < 9; ++i) list.push_back(ColorIndex(i, Color::White(), i == 2 || i == 5, false));
    const auto inds = g->CreateColorIndics(list);  // 7 missing: layout 2, five to a row
    ASSERT_EQ(inds.size(), 7u);
    EXPECT_EQ(g->stageIndPanels[0]->transform()->childCount(), 5u);
    EXPECT_EQ(g->stageIndPanels[1]->transform()->childCount(), 2u);
    EXPECT_TRUE(g->stageIndPanels[1]->activeSelf());
    EXPECT_EQ(inds[2]->myCIIndex, 3);  // collected colours get none
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 0.8f);
    // More than the rows hold: the rest get no indicator.
    for (int i = 0; i < 11; ++i) list.push_back(ColorIndex(9 + i, Color::White(), false, false));
    // The 7 from before and these 11 make 18, above the last limit of 16, so two are left out.
    EXPECT_EQ(g->CreateColorIndics(list).size(), 16u);  // 18 missing: the last layout, two rows of 8
}

}  // namespace tv::test
