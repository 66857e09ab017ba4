// Whole levels through their panels, pressed with the pointer as a player would: a
// death, a free continue, a second death without a continue and a replay; a passed
// stage whose colours fly to the counter; a picture's last colours and its panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"
#include "hud/ColorIndicsPanel.h"
#include "hud/ColorNumberIndic.h"
#include "hud/LevelsPassedCompletePanel.h"
#include "hud/ObjectivesPanel2.h"
#include "hud/PlayerPowerResources.h"
#include "hud/UIStageIndic.h"
#include "panels/PanelsFixture.h"
#include "playfield/CameraMover.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/stars/ColorCollectable.h"
#include "session/ISoundPlayer.h"

namespace tv::test {
namespace {

/// Counts the named sounds the level asks for, in the place of the sound manager while
/// it lives (the engine forgets it on the way out, whatever the test's end).
class NamedSounds : public ISoundPlayer {
public:
    explicit NamedSounds(Engine& engine) : engine_(engine) { engine_.Provide<ISoundPlayer>(this); }
    ~NamedSounds() override {
        if (engine_.Get<ISoundPlayer>() == this) engine_.Provide<ISoundPlayer>(nullptr);
    }
    NamedSounds(const NamedSounds&) = delete;
    NamedSounds& operator=(const NamedSounds&) = delete;
    int Count(SoundName n) const { return static_cast<int>(std::count(named.begin(), named.end(), n)); }

    void PlaySingle(std::shared_ptr<AudioClip>) override {}
    void PlaySingleByName(SoundName n) override { named.push_back(n); }
    void PlaySound(std::shared_ptr<AudioClip>) override {}
    void PlaySound(std::shared_ptr<AudioClip>, float, float, float) override {}
    void PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>&) override {}
    void PlaySoundByType(SoundName n) override { named.push_back(n); }
    void PlaySoundByType(SoundName n, float, float, float) override { named.push_back(n); }
    void PlayIntervaledSound(SoundName n) override { named.push_back(n); }
    void RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>&) override {}

private:
    Engine& engine_;
    std::vector<SoundName> named;
};

class PanelFlowTest : public PanelsTest {
protected:
    /// The level the test plays: the start panel's Play pressed on screen.
    void Begin(int picture, int stage) {
        Load(picture, stage);
        Wait(0.5);
        GameObject* play = FindActive("PlayButton");
        ASSERT_NE(play, nullptr);
        Tap(play);
        ASSERT_FALSE(colours()->objectivesPanelOpen);
        // Nothing comes down on the ball while a case plays out.
        host.scene().FindObjectOfType<ObstacleGenerator>(true)->RestrictGeneration();
    }
    /// Waits for the reload a panel's button asked for, then begins as the player would.
    void Reloaded() {
        const double end = host.engine().time().unscaledTime + 3;
        Ref<GameSceneManager> old(driver());
        host.Step();
        while ((old || host.engine().scenes().ActiveSceneName() != "DotGameScene") &&
               host.engine().time().unscaledTime < end)
            host.Step();
        host.Step();
        Wait(0.5);
        GameObject* play = FindActive("PlayButton");
        ASSERT_NE(play, nullptr);
        Tap(play);
    }
    /// A pickup of the level's colour k dropped on the ball, as the field would bring it.
    void PickUp(size_t k) {
        ColorInGameManager* c = colours();
        GameObject* set = host.scene().Instantiate(ObstacleCatalogue::ColorPickupSet()->build);
        set->transform()->SetPosition(Vec3(BallPos(), 0));
        auto* cc = set->GetComponentInChildren<ColorCollectable>();
        cc->SetColorManager(c);
        cc->SetIndex(c->ciListForLevel.at(k).index);
        cc->SetColor(c->ciListForLevel.at(k).color);
        const int index = c->ciListForLevel.at(k).index;
        for (int i = 0; i < 240 && !c->ciListForLevel.at(k).done; ++i) host.Step();
        ASSERT_TRUE(c->ciListForLevel.at(k).done) << "colour " << index << " was not collected";
        host.Advance(1.5);  // it flies to its indicator
    }
    /// The stage's score target, one point short, then the last point from a star.
    void ReachScore() {
        const ColorizerStage* st = driver()->GetColorizer()->Stage(session->currentColorizerStage);
        ASSERT_EQ(st->gameTargetType, GameTargetType::Score);
        scores()->InitScores(static_cast<int>(st->gameTarget) - 1, 0);
        scores()->AddStarScore();
        host.Step();
        ASSERT_TRUE(driver()->GameTargetReached());
    }
};

TEST_F(PanelFlowTest, DeathFreeContinueSecondDeathWithoutAContinueThenReplay) {
    resources->freeContinues = 1;
    Begin(1, 0);
    Die();
    Wait();
    GameObject* over = FindActive("GameOverPanel");
    ASSERT_NE(over, nullptr);
    GameObject* free = FindActive("FreeContinueButton");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(FindActive("VideoContinueButton"), nullptr);
    EXPECT_EQ(free->GetComponentInChildren<Text>(true)->text(), "Continue");
    Tap(free);
    Reloaded();
    EXPECT_EQ(session->usedContinues, 1);
    EXPECT_EQ(resources->freeContinues, 0);
    EXPECT_EQ(host.settings().GetInt(PlayerPowerResources::freeContinuesPPS), 0);
    ASSERT_NE(dot(), nullptr);
    EXPECT_EQ(dot()->health, 4);  // a continued level gives three more
    const float stoppedAt = session->camStoppedAt;
    EXPECT_NEAR(mover()->DistancePassed(), stoppedAt, 0.2f);

    Die();
    Wait();
    ASSERT_NE(FindActive("GameOverPanel"), nullptr);
    EXPECT_EQ(FindActive("FreeContinueButton"), nullptr);  // once per level
    EXPECT_EQ(FindActive("VideoContinueButton"), nullptr);
    GameObject* replay = FindActive("GameOverReplayButton");
    ASSERT_NE(replay, nullptr);
    Tap(replay);
    Reloaded();
    EXPECT_EQ(session->usedContinues, 0);  // a new attempt from the start
    EXPECT_LT(mover()->DistancePassed(), 1);
    ASSERT_NE(dot(), nullptr);
    EXPECT_EQ(dot()->health, 1);
    EXPECT_FALSE(colours()->objectivesPanelOpen);
    host.Advance(0.5);
    EXPECT_GT(mover()->DistancePassed(), 0);  // and it runs
}

TEST_F(PanelFlowTest, APassedStageFliesItsCollectedColoursToTheCounter) {
    Begin(1, 1);  // Sunrise 1.2: a score to reach, three colours
    PickUp(0);
    PickUp(2);
    ReachScore();
    Die();
    ObjectivesPanel2& passed = *colours()->stagePassedObjPanel;
    ASSERT_TRUE(passed.gameObject()->activeSelf());
    EXPECT_EQ(colours()->finishingPanels, std::vector<FinishingPanel>{FinishingPanel::StagePassed});
    ColorIndicsPanel& flight = *passed.currentColorIndicsPanel;
    ColorNumberIndic& counter = *passed.colorNumberIndic;
    EXPECT_EQ(counter.currentShownCount, counter.availableColors - 2);
    // They leave once the panel is open, one after another, and land in the counter, each
    // with its drop.
    NamedSounds sounds(host.engine());
    int mostInFlight = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        host.Step();
        mostInFlight = std::max(mostInFlight, flight.flying());
    }
    EXPECT_GE(mostInFlight, 1);
    EXPECT_EQ(flight.landed(), 2);
    EXPECT_EQ(sounds.Count(SoundName::DropIndicSound), 2);
    EXPECT_EQ(counter.currentShownCount, counter.availableColors);
    EXPECT_EQ(counter.myCounterText->text(), std::to_string(counter.availableColors));
    for (const Ref<UIStageIndic>& i : passed.createdColorIndics)
        if (i && i->filled)
            EXPECT_FALSE(i->gameObject()->activeSelf()) << "colour " << i->myCIIndex << " did not fly";
    // The picture keeps them, marked as shown, for the colouring scene.
    Colorizer saved(*progression->colorizers[1]);
    saved.LoadStateFromXml();
    EXPECT_TRUE(saved.stages[1].stagePassed);
    EXPECT_TRUE(saved.colorInds[static_cast<size_t>(colours()->ciListForLevel[0].index)].done);
}

TEST_F(PanelFlowTest, ThePicturesLastColoursOpenTheCompletePanel) {
    // Owl: every stage but the last passed with its colours; the last (a score) is played.
    Colorizer& pic = *progression->colorizers.at(3);
    const int last = static_cast<int>(pic.stages.size()) - 1;
    for (int s = 0; s < last; ++s) {
        pic.stages[static_cast<size_t>(s)].stagePassed = true;
        for (int i : pic.stages[static_cast<size_t>(s)].indexes)
            pic.colorInds[static_cast<size_t>(i)].done = true;
    }
    Begin(3, last);
    for (size_t k = 0; k < colours()->ciListForLevel.size(); ++k) PickUp(k);
    ASSERT_TRUE(driver()->colorTargetReached);
    ReachScore();
    Die();
    Wait(0.6);
    LevelsPassedCompletePanel& complete = *colours()->allStagesAllColorsPanel;
    ASSERT_TRUE(complete.gameObject()->activeSelf());
    EXPECT_EQ(complete.shownSlots(), static_cast<int>(pic.colorInds.size()));
    Wait(4);
    ColorNumberIndic& counter = *complete.colorNumberIndic;
    EXPECT_EQ(counter.currentShownCount, static_cast<int>(pic.colorInds.size()));
    EXPECT_TRUE(counter.myFullImage->activeSelf());  // every colour in: the full badge
    EXPECT_FALSE(counter.myCounterImg->activeSelf());
    // The score made a new best: its panel came up over the result and is closed first.
    ASSERT_NE(FindActive("BestScorePanel"), nullptr);
    EXPECT_FALSE(complete.hintShown());  // the first-time hint waits for it
    Tap(FindActive("BestScoreOkButton"));
    Wait(0.5);
    EXPECT_EQ(FindActive("BestScorePanel"), nullptr);
    // Then the colour-it-now button is lifted out of the dark, and pressed there.
    EXPECT_TRUE(complete.hintShown());
    GameObject* colour = FindActive("ColourItNowButton");
    ASSERT_NE(colour, nullptr);
    Tap(colour);
    EXPECT_EQ(host.settings().GetInt("goGalFromGamOv"), 1);
    // Straight to the colouring scene, with the picture to paint.
    for (int i = 0; i < 120 && host.engine().scenes().ActiveSceneName() != "ColorizerScene"; ++i) host.Step();
    EXPECT_EQ(host.engine().scenes().ActiveSceneName(), "ColorizerScene");
    EXPECT_EQ(progression->colorizerToShowIndex, 3);
}

// A passed stage played again (a replay, or a stage button of the level path) plays as if
// new, but the pass it earned before is the player's: dying short of the target, with the
// result panel saving the picture's colours, must not write the stage back as never passed.
TEST_F(PanelFlowTest, ReplayingAPassedStageAndDyingShortKeepsItsPass) {
    const int last = static_cast<int>(progression->colorizers.at(1)->stages.size()) - 1;
    {
        Colorizer saved(*progression->colorizers.at(1));
        saved.LoadStateFromXml();
        for (ColorizerStage& st : saved.stages) st.stagePassed = true;  // every stage, not every colour
        saved.allTargetsCompleted = true;
        saved.SaveStateToXml();
    }
    session->nullifyTargetForSession = true;
    Begin(1, last);
    EXPECT_FALSE(driver()->GameTargetReached());  // the target counts afresh
    Collect(0);
    Die();
    Wait(1.5);
    Colorizer after(*progression->colorizers.at(1));
    after.LoadStateFromXml();
    ASSERT_EQ(colours()->finishingPanels.front(), FinishingPanel::AllStages);  // the panel that saves
    for (int i = 0; i <= last; ++i)
        EXPECT_TRUE(after.stages.at(static_cast<size_t>(i)).stagePassed) << "stage " << i;
}

}  // namespace
}  // namespace tv::test
