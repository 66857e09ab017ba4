/*
 * Plays levels in the full game scene, frame by frame, and checks colours, stars, stage results,
 * continues, the pause panel and the physics high up the field. A test puts its picture and
 * session fields in place before Play builds the scene, then steps the host until a condition
 * holds or a frame limit runs out. Many tests restrict the generator, so that what the ball meets
 * is what the test placed. Scene objects are looked up again through helpers, because a replay or
 * a continue replaces the scene and its objects.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "colouring/ColorInGameManager.h"
#include "engine/core/ColorDifference.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/GameSceneFixture.h"
#include "hud/HudText.h"
#include "hud/ObjectivesPanel2.h"
#include "hud/ScoreManager.h"
#include "hud/UIStageIndic.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "playfield/obstacles/PointSimple.h"
#include "playfield/obstacles/PointsInOut.h"
#include "playfield/obstacles/TriggerForPoints.h"
#include "playfield/pixels/PixelSquare.h"
#include "playfield/stars/ColorCollectable.h"
#include "playfield/stars/Star.h"
#include "session/AutoplayBot.h"
#include "shell/NotificationsPanel.h"
#include "targets/TargetsFixture.h"

namespace tv::test {

using T = GameTargetType;

/// The level scene on pictures made for the case.
class LevelPlayTest : public GameSceneTest {
protected:
    // Takes the slot of the picture's own myIndex, which must already exist, or at() throws. It
    // has to come before Play, because the scene then works on its own copy of the picture.
    void UsePicture(const std::shared_ptr<Colorizer>& pic) {
        progression->colorizers.at(static_cast<size_t>(pic->myIndex)) = pic;
    }
    // Searched for on each call and not kept, so that it finds the current scene's object after a
    // replay or a continue.
    ColorInGameManager* colours() { return host.scene().FindObjectOfType<ColorInGameManager>(); }
    ObstacleGenerator* generator() { return host.scene().FindObjectOfType<ObstacleGenerator>(true); }
    // Counts exact matches among the shown notifications, so a test can tell one report from a
    // repeated one.
    int Notes(const std::string& text) {
        auto& shown = host.scene().FindObjectOfType<NotificationsPanel>()->shown;
        return static_cast<int>(std::count(shown.begin(), shown.end(), text));
    }
    /// The picture as its state file has it now.
    Colorizer Saved(const std::shared_ptr<Colorizer>& pic) {
        // The state is loaded into a copy, which leaves the test's own picture as it was for later
        // comparison.
        Colorizer c(*pic);
        c.LoadStateFromXml();
        return c;
    }
    /// A pickup of the level's colour k put on the ball; returns its set.
    GameObject* PickupOnBall(size_t k) {
        // Here k is a position in ciListForLevel and not an index into the whole picture; the two
        // drift apart when a fully used colour is left out of the list. The pickup is collected
        // only when the host is stepped afterwards.
        ColorInGameManager* cim = colours();
        GameObject* set = host.scene().Instantiate(ObstacleCatalogue::ColorPickupSet()->build);
        set->transform()->SetPosition(Vec3(BallPos(), 0));
        auto* cc = set->GetComponentInChildren<ColorCollectable>();
        // The manager and the index tie the pickup to the level's colour, so that touching it
        // marks the right entry as done.
        cc->SetColorManager(cim);
        cc->SetIndex(cim->ciListForLevel.at(k).index);
        cc->SetColor(cim->ciListForLevel.at(k).color);
        return set;
    }
    /// An authored obstacle set by name, or null.
    ObstacleSetRef AuthoredSet(const std::string& name) {
        // The catalogue is loaded into lists of its own, so a test can take a set by name without
        // waiting for the generator to roll it.
        auto* lists = MakeBehaviour<ObstacleSetsLists>(host.scene(), "authoredSets");
        const auto result =
            ObstacleCatalogue::LoadInto(*lists, ObstacleCatalogue::DefaultFolder(host.paths().AssetDir()));
        auto it = result.sets.find(name);
        return it == result.sets.end() ? nullptr : it->second;
    }
    // Checks before each step and once more after the last, so a condition that already holds
    // costs no step and one met on the final frame still counts. The condition should look up
    // scene objects itself if the scene can be replaced while stepping.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            host.Step();
        }
        return done();
    }
};

TEST_F(LevelPlayTest, LastMissingColourReportsTheColourTargetOnce) {
    UsePicture(MakePicture(1, 4, {{T::Distance, 200}}, 3));
    Play(1);
    generator()->RestrictGeneration();
    ColorInGameManager* cim = colours();
    // The picture has four colours but its stage takes three, so colour 3 must stay uncollected to
    // the end.
    ASSERT_EQ(cim->ciListForLevel.size(), 3u);
    ASSERT_EQ(cim->colorIndics.size(), 3u);  // the in-game row
    PickupOnBall(0);
    ASSERT_TRUE(StepUntil([&] { return cim->ciListForLevel[0].done; }, 30));
    // The pickup flies into its indicator and fills it.
    ASSERT_TRUE(StepUntil([&] { return cim->colorIndics[0]->filled; }, 240));
    EXPECT_FALSE(cim->colorIndics[1]->filled);
    // The first colour went through a real pickup; the other two are reported directly. With two
    // of three collected the target must still be silent.
    cim->SetColorCollected(1);
    EXPECT_EQ(Notes("All colors collected"), 0);
    cim->SetColorCollected(2);
    EXPECT_EQ(Notes("All colors collected"), 1);
    EXPECT_TRUE(driver()->colorTargetReached);
    // Reporting colours that are already collected must not announce the target a second time.
    cim->SetColorCollected(2);
    cim->SetColorCollected(0);
    EXPECT_EQ(Notes("All colors collected"), 1);
    // The stage's colours are marked collected in the scene's copy, not in the template.
    for (int i : {0, 1, 2}) EXPECT_TRUE(driver()->GetColorizer()->colorInds[static_cast<size_t>(i)].done);
    EXPECT_FALSE(driver()->GetColorizer()->colorInds[3].done);
    EXPECT_FALSE(progression->colorizers[1]->colorInds[0].done);
}

TEST_F(LevelPlayTest, AllFullyUsedStageShowsNoPickupsAndNoColourTarget) {
    auto pic = MakePicture(1, 3, {{T::Distance, 200}}, 3);
    // With every colour used up, the level's list, the indicator row and the pickups on the field
    // must all be empty.
    for (ColorIndex& c : pic->colorInds) c.fullyUsed = c.done = true;
    UsePicture(pic);
    Play(1);
    ColorInGameManager* cim = colours();
    EXPECT_TRUE(cim->ciListForLevel.empty());
    EXPECT_TRUE(cim->colorIndics.empty());
    int sets = 0;
    std::set<const ObstacleSet*> seen;
    for (int i = 0; i < 600 && !driver()->dotDied; ++i) {
        host.Step();
        for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>()) {
            ASSERT_NE(s->gameObject()->name(), "ColorPickupSet");
            // The second member of the result is true just when the set was not seen before, so a
            // set that stays for many frames adds 1 and not one per frame.
            sets += seen.insert(s).second;
        }
    }
    EXPECT_GT(sets, 0);  // obstacle sets still come
    // An empty list of colours must not pass for a completed one.
    EXPECT_EQ(Notes("All colors collected"), 0);
    EXPECT_FALSE(driver()->colorTargetReached);
}

TEST_F(LevelPlayTest, StarIsCountedOnceForScoreAndHeldStars) {
    UsePicture(MakePicture(1, 2, {{T::Distance, 200}}, 2));
    Play(1);
    generator()->RestrictGeneration();
    auto* score = host.scene().FindObjectOfType<ScoreManager>();
    // The counts at the start serve as a baseline, so the checks do not depend on what the session
    // brings along.
    const int s0 = score->scoreFromStars, h0 = score->starCount;
    // The star sits 0.3 above the ball, close enough to be collected without steering. The
    // generator is restricted, so no other star can change the counts.
    SetItemBuilder::MakeStar(host.scene(), nullptr, BallPos() + Vec2{0, 0.3f}, false);
    ASSERT_TRUE(StepUntil([&] { return score->scoreFromStars > s0; }, 120));
    host.Step(90);  // the star rides on the ball and collapses: no second count
    EXPECT_EQ(score->scoreFromStars, s0 + 1);
    EXPECT_EQ(score->starCount, h0 + 1);
}

TEST_F(LevelPlayTest, FailedLevelFromTheLevelPathKeepsThePicturesColours) {
    auto pic = MakePicture(1, 3, {{T::Distance, 1000}}, 3);
    pic->colorInds[2].done = true;  // collected in an earlier level
    UsePicture(pic);
    // A state file is written first, so that there is something on disk which the failed level
    // could overwrite.
    Colorizer before(*pic);
    before.SaveStateToXml();
    const auto fileBefore = Files::ReadText(before.StateFilePath());
    // Without this, a file missing both before and after would compare as equal and the test would
    // prove nothing.
    ASSERT_TRUE(fileBefore);
    session->nullifyTargetForSession = true;  // as the level path starts a stage
    Play(1);
    generator()->RestrictGeneration();
    ColorInGameManager* cim = colours();
    PickupOnBall(0);
    ASSERT_TRUE(StepUntil([&] { return cim->ciListForLevel[0].done; }, 30));
    dot()->CauseGameOver();
    ASSERT_TRUE(StepUntil([&] { return driver()->dotDied; }, 600));
    EXPECT_FALSE(driver()->gameTargetReached);
    // The whole text is compared, so any change to the saved state shows, not only one in the
    // colours.
    EXPECT_EQ(Files::ReadText(before.StateFilePath()), fileBefore);
    EXPECT_FALSE(driver()->GetColorizer()->colorInds[0].done);  // the copy is back at the start
    // Colour 2 was done before the level began, so undoing the attempt must leave it alone and
    // take back colour 0 only.
    EXPECT_TRUE(driver()->GetColorizer()->colorInds[2].done);
    // A continue still keeps what this attempt collected.
    ASSERT_FALSE(session->ciContinueList.empty());
    EXPECT_TRUE(session->ciContinueList[0].done);
}

TEST_F(LevelPlayTest, AutoplayCollectsReachesTheTargetAndSavesAtDeath) {
    // Two colours belong to each stage, so colour 2 is outside the first one. The first target of
    // 20 units is short enough for the bot to reach.
    auto pic = MakePicture(1, 3, {{T::Distance, 20}, {T::Distance, 60}}, 2);
    UsePicture(pic);
    SetDotGameSceneAutoplay(true);
    Play(1);
    // The bot replays after every death; play attempts until one reaches the target with
    // stars and a colour pickup collected on the way.
    auto anyColour = [&] {
        const auto& l = colours()->ciListForLevel;
        return std::any_of(l.begin(), l.end(), [](const ColorIndex& c) { return c.done; });
    };
    int attempts = 0;
    Ref<GameSceneManager> seenDriver;
    const bool played = StepUntil(
        [&] {
            // There may be no driver while one scene gives way to the next, and an attempt whose
            // ball has died no longer counts. A driver other than the last one seen marks a new
            // attempt.
            GameSceneManager* d = driver();
            if (!d || d->dotDied) return false;
            if (d != seenDriver.get()) {
                seenDriver = d;
                ++attempts;
            }
            auto* score = host.scene().FindObjectOfType<ScoreManager>();
            // The three conditions must hold together in one attempt; a target reached in one and
            // a colour collected in another do not add up.
            return d->gameTargetReached && anyColour() && score->starCount > 0;
        },
        60 * 600);
    // ASSERT leaves the test when it fails, so the switch is turned off before the result is
    // looked at.
    SetDotGameSceneAutoplay(false);
    ASSERT_TRUE(played) << attempts << " attempts";
    auto* score = host.scene().FindObjectOfType<ScoreManager>();
    std::printf("autoplay: attempt %d reached the target; distance %.1f, %d stars, colours:", attempts,
                mover()->DistancePassed(), score->starCount);
    for (const ColorIndex& c : colours()->ciListForLevel) std::printf(" %d%s", c.index, c.done ? "+" : "-");
    std::printf("\n");
    // Let the ball go: without the bot it is soon lost.
    host.scene().FindObjectOfType<AutoplayBot>()->SetEnabled(false);
    ASSERT_TRUE(StepUntil([&] { return driver()->dotDied; }, 60 * 120));
    // Read after the death and not when the target was reached, since the ball may have picked up
    // more colours in between.
    const std::vector<ColorIndex> collected = colours()->ciListForLevel;
    Colorizer saved = Saved(pic);
    // Only the stage that was played is passed. The second one stays open even if the ball flew
    // beyond its 60 units in the same run.
    EXPECT_TRUE(saved.stages[0].stagePassed);
    EXPECT_FALSE(saved.stages[1].stagePassed);
    // The file must agree in both directions: collected colours are saved as done and missed ones
    // are not.
    for (const ColorIndex& c : collected)
        EXPECT_EQ(saved.colorInds[static_cast<size_t>(c.index)].done, c.done) << c.index;
    EXPECT_FALSE(saved.colorInds[2].done);  // not a colour of this stage
}

TEST_F(LevelPlayTest, TopDifficultyPlaysUnderAutoplay) {
    SetDotGameSceneAutoplay(true);
    Play(1);
    std::set<const ObstacleSet*> seen;
    int hard = 0, frames = 0;
    std::vector<double> ms;
    for (int i = 0; i < 60 * 60; ++i) {
        // Every replay makes a new scene whose generator starts at level 0 on its first frame.
        if (ObstacleGenerator* g = generator()) {
            auto* levels = host.scene().FindObjectOfType<Levels>();
            // With a single level the top would be level 0, where the generator starts anyway, and
            // the run would say nothing about the hard sets.
            ASSERT_GE(levels->difficultyLevels.size(), 2u);
            const int top = static_cast<int>(levels->difficultyLevels.size()) - 1;
            if (g->currentGenLevelIndex != top) g->SetCurrentLevel(top);
        }
        // Only host.Step lies between the two clock readings; the searches through the scene are
        // kept out of the measured time.
        const auto t0 = std::chrono::steady_clock::now();
        host.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
        for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>())
            if (seen.insert(s).second && RegularDifficulty(s->obstacleType) >= 3) ++hard;
    }
    SetDotGameSceneAutoplay(false);
    // Once sorted, the percentiles are plain indexes: of 3600 frames the median is entry 1800 and
    // the p99 is entry 3564. The times are printed but not checked, because they depend on the
    // machine.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "top difficulty under autoplay: %d frames, %zu sets (%d of difficulty 3-4), frame median %.3f ms, "
        "p99 %.3f ms\n",
        frames, seen.size(), hard, ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    // A few sets of difficulty 3 or 4 show that the top level was really in use, and the lines
    // drawn show that the bot was playing and not just falling.
    EXPECT_GT(hard, 3);
    EXPECT_GT(host.scene().FindObjectOfType<AutoplayBot>()->linesDrawn + 0, 0);
}

}  // namespace tv::test

namespace tv::test {

TEST_F(LevelPlayTest, BonusLevelTakesTheWholePictureIntoItsSlots) {
    // Twelve colours in two stages of six. An ordinary stage would offer six of them, while the
    // bonus level takes all twelve.
    auto pic = MakePicture(3, 12, {{T::Distance, 50}, {T::Distance, 50}}, 6);
    pic->colorInds[1].done = true;
    // Colour 1 is merely collected, while colour 3 is used up as well. The two cases drop out at
    // different points below.
    pic->colorInds[3].fullyUsed = pic->colorInds[3].done = true;
    UsePicture(pic);
    Play(3, 0, ModeGame::bonusLevel);
    ColorInGameManager* cim = colours();
    // All 12 colours keep a slot; the level's list has 12 - 1 = 11 without colour 3, and 11 - 1 =
    // 10 are left to generate without colour 1.
    EXPECT_EQ(cim->colorIndics.size(), 12u);
    EXPECT_EQ(cim->ciListForLevel.size(), 11u);     // without the fully used colour
    EXPECT_EQ(cim->colorIndexesToGen.size(), 10u);  // nor the collected ones
    EXPECT_TRUE(cim->allowMultipleCCs);
    EXPECT_TRUE(cim->colorIndics[1]->filled);
    // The used-up colour still has its entry in the list, so slot numbers keep matching colour
    // numbers, but the slot is hidden.
    EXPECT_FALSE(cim->colorIndics[3]->gameObject()->activeSelf());
    EXPECT_TRUE(cim->bonusIndsPanelList[1]->activeSelf());  // 12 colours: the first row and two of the second
    EXPECT_FALSE(cim->bonusIndsPanelList[2]->activeSelf());
    // The first row takes ten colours, so the second uses slots 0 and 1. Slot 2 is the first spare
    // one and must be hidden.
    EXPECT_FALSE(cim->bonusIndsList2[2]->gameObject()->activeSelf());
}

}  // namespace tv::test

namespace tv::test {

TEST_F(LevelPlayTest, ContinueKeepsTheColoursOfTheFailedAttempt) {
    UsePicture(MakePicture(1, 3, {{T::Distance, 1000}}, 3));
    Play(1);
    generator()->RestrictGeneration();
    // The middle colour is taken on purpose: a continue that restored only a count, or marked the
    // first entry, would fail the check on entry 1.
    PickupOnBall(1);
    ASSERT_TRUE(StepUntil([&] { return colours()->ciListForLevel[1].done; }, 30));
    generator()->currentGenLevelIndex = 2;  // where the climb had got to
    dot()->CauseGameOver();
    ASSERT_TRUE(StepUntil([&] { return driver()->dotDied; }, 600));
    // The old driver is remembered so that the wait below can tell the new scene's driver from the
    // one whose ball died.
    Ref<GameSceneManager> old = driver();
    driver()->ActualContinue();
    // Three things are awaited in turn: a driver exists again, it is not the old one, and it has
    // finished its startup. Reading the colours earlier could meet a half-built scene.
    ASSERT_TRUE(StepUntil([&] { return driver() && driver() != old.get() && driver()->startupDone; }, 60));
    host.Step();
    ColorInGameManager* cim = colours();
    // The list itself keeps all three colours, with the collected one marked. The pickups to
    // generate and the indicators are cut down to 3 - 1 = 2.
    ASSERT_EQ(cim->ciListForLevel.size(), 3u);
    EXPECT_TRUE(cim->ciListForLevel[1].done);
    EXPECT_EQ(cim->colorIndexesToGen.size(), 2u);  // only the missing ones come as pickups
    EXPECT_EQ(cim->colorIndics.size(), 2u);        // and only they get an indicator
    // The climb goes on at the saved difficulty; a fresh attempt would start at 0.
    EXPECT_EQ(generator()->CurrentGenLevelIndex(), 2);
}

}  // namespace tv::test

namespace tv::test {

TEST_F(LevelPlayTest, PausePanelShowsTheLevelItsObjectiveAndProgress) {
    UsePicture(MakePicture(1, 4, {{T::Distance, 60}, {T::Time, 75}}, 3));
    Play(1);
    generator()->RestrictGeneration();
    ColorInGameManager* cim = colours();
    // SetColorCollected takes the colour's index in the picture and not its place in the level's
    // list, hence the detour through the entry.
    cim->SetColorCollected(cim->ciListForLevel[1].index);
    // The distance is set by hand and has a fraction, to show that the panel cuts it: 12.7 reads
    // as 12 and not 13.
    mover()->_distancePassed = 12.7f;
    cim->SetPauseObjectivesPanel();
    // The picture's number is followed by the stage counted from one, so stage 0 of picture 1
    // reads 1.1.
    EXPECT_EQ(cim->pauseObjPanel2->levelIndicTextS->text(), "Level 1.1");
    EXPECT_EQ(cim->pauseObjPanel2->objectiveTextS->text(), "Fly 60 meters");
    EXPECT_EQ(cim->pauseObjPanel2->progressionTextS->text(), "12 of 60 m.");
    EXPECT_EQ(cim->pauseObjPanel2->colorProgressionS->text(), "1 of 3");
    // Now past the 60 that the stage asks for. The panel must be filled again by the call below
    // before its text can change.
    mover()->_distancePassed = 61;
    cim->SetPauseObjectivesPanel();
    EXPECT_EQ(cim->pauseObjPanel2->progressionTextS->text(), "had been completed");
}

TEST_F(LevelPlayTest, PausePanelOfATimeStageReadsInMinutes) {
    UsePicture(MakePicture(1, 4, {{T::Distance, 60}, {T::Time, 75}}, 2));
    // The second argument selects stage 1, the time stage. Its 75 seconds read as 1 minute 15
    // seconds, or 01:15 in the progress line.
    Play(1, 1);
    generator()->RestrictGeneration();
    host.scene().FindObjectOfType<TimeCounter>()->timePassed = 12.4f;
    colours()->SetPauseObjectivesPanel();
    EXPECT_EQ(colours()->pauseObjPanel2->levelIndicTextS->text(), "Level 1.2");
    EXPECT_EQ(colours()->pauseObjPanel2->objectiveTextS->text(), "Survive 1 minute 15 seconds");
    EXPECT_EQ(colours()->pauseObjPanel2->progressionTextS->text(), "00:12 of 01:15");
}

}  // namespace tv::test

namespace tv::test {

TEST_F(LevelPlayTest, TutorialLevelPlacesItsPickupsByHand) {
    Play(0);
    ASSERT_EQ(driver()->currentGameMode, ModeGame::tutorial);
    ColorInGameManager* cim = colours();
    std::vector<ColorCollectable*> pickups = host.scene().FindObjectsOfType<ColorCollectable>();
    // One pickup for each colour of the level, no more and no fewer, is on the field before the
    // first step.
    ASSERT_EQ(pickups.size(), cim->ciListForLevel.size());
    ASSERT_FALSE(pickups.empty());
    // The search promises no order, so the pickups are sorted by height. The i-th from the bottom
    // must then carry the level's i-th colour and stand at the i-th place.
    std::sort(pickups.begin(), pickups.end(), [](ColorCollectable* a, ColorCollectable* b) {
        return a->transform()->position().y < b->transform()->position().y;
    });
    for (size_t i = 0; i < pickups.size(); ++i) {
        EXPECT_EQ(pickups[i]->index, cim->ciListForLevel[i].index);
        EXPECT_EQ(pickups[i]->colorManager.get(), cim);
    }
    // Where the tutorial's field puts them, in order up the climb.
    const auto places = cim->tutorialPickupPositions(0, 0);
    // The places are optional, so their presence and their number are asserted before the loop
    // indexes them.
    ASSERT_TRUE(places.has_value());
    ASSERT_EQ(places->size(), pickups.size());
    for (size_t i = 0; i < pickups.size(); ++i) {
        EXPECT_NEAR(pickups[i]->transform()->position().x, (*places)[i].x, 1e-4);
        EXPECT_NEAR(pickups[i]->transform()->position().y, (*places)[i].y, 1e-4);
    }
}

}  // namespace tv::test

namespace tv::test {

// A point group waits for the ball: the zone that follows the view does not set it off
// the moment its set is made above the view.
class PointGroupTest : public LevelPlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PointGroupTest, StartsMovingOnlyWhenTheBallArrives) {
    Play(1);
    generator()->RestrictGeneration();
    // With the camera stopped the view does not rise towards the set, so the ball alone can set
    // the points off.
    mover()->StopCameraMovement();
    Aim(90, 0);
    const ObstacleSetRef t = AuthoredSet(GetParam());
    ASSERT_NE(t, nullptr);
    Ref<GameObject> set = host.scene().Instantiate(t->build);
    // Raising the origin by prefabDistToBottom puts the set's lower edge on the view's upper edge,
    // where a newly generated set would appear.
    set->transform()->SetPosition({0, mover()->MaxY() + t->prefabDistToBottom, 0});
    const std::vector<PointsInOut*> groups = set->GetComponentsInChildren<PointsInOut>();
    ASSERT_FALSE(groups.empty());
    auto moving = [&] {
        for (PointsInOut* g : groups)
            for (const Ref<PointSimple>& p : g->pointSimples)
                if (p->moving) return true;
        return false;
    };
    host.Step(30);
    // The groups are held as plain pointers into the set, so it must still exist before they are
    // read again. It also shows that the set was not cleared away during the wait.
    ASSERT_TRUE(set.Alive());
    EXPECT_FALSE(moving());
    for (PointsInOut* g : groups)
        for (const Ref<PointSimple>& p : g->pointSimples) EXPECT_EQ(p->star.get(), nullptr);
    // The ball arrives at the group's trigger.
    auto* trigger = set->GetComponentInChildren<TriggerForPoints>();
    ASSERT_NE(trigger, nullptr);
    // The ball is put right on the trigger, which replaces the flight there and keeps the wait
    // below down to a few frames.
    dot()->transform()->SetPosition(trigger->transform()->position());
    EXPECT_TRUE(StepUntil(moving, 10));
}

INSTANTIATE_TEST_SUITE_P(AuthoredSets, PointGroupTest,
                         ::testing::Values("d2_points_diamond", "d3_points_ring", "cs_points_burst"));

TEST_F(LevelPlayTest, CollectedPickupFillsItsIndicatorThoughItsSetLeavesTheZone) {
    UsePicture(MakePicture(1, 3, {{T::Distance, 200}}, 3));
    Play(1);
    generator()->RestrictGeneration();
    ColorInGameManager* cim = colours();
    // Held as a Ref because the test later asks whether the set is still alive, which a plain
    // pointer could not answer.
    Ref<GameObject> set = PickupOnBall(0);
    ASSERT_TRUE(StepUntil([&] { return cim->ciListForLevel[0].done; }, 30));
    // While the pickup sticks to the ball its set drops out of the visibility zone.
    set->transform()->SetPosition({0, mover()->GetCamPos().y - 60, 0});
    // At 60 units below the camera the set is removed. The collected pickup has to outlive it, or
    // there would be nothing left to fly into the indicator.
    ASSERT_TRUE(StepUntil([&] { return !set.Alive(); }, 10));
    EXPECT_TRUE(StepUntil([&] { return cim->colorIndics[0]->filled; }, 240));
    // The pickup must go as well once it has done its work, so that none is left behind without a
    // set.
    EXPECT_TRUE(StepUntil([&] { return host.scene().FindObjectOfType<ColorCollectable>() == nullptr; }, 120));
}

// Far up the field: a level resumed where an earlier attempt ended, with a block of pixel
// squares made in front of the ball the way the generator makes its sets.
class HighUpTest : public LevelPlayTest, public ::testing::WithParamInterface<float> {};

TEST_P(HighUpTest, BallAndPixelSquaresPlayOn) {
    const float h = GetParam();
    // The session is made to look like one with continues used, which lets the level start with
    // ball and camera at height h and not at the bottom. These fields must be set before Play.
    session->usedContinues = 2;
    session->dotYOnDeath = h;
    session->camStoppedAt = h;
    Play(1);
    ASSERT_NE(dot(), nullptr);
    ASSERT_NEAR(BallPos().y, h, 1.0f);
    const ObstacleSetRef t = AuthoredSet("d1_pixel_block");
    ASSERT_NE(t, nullptr);
    GameObject* set = host.scene().Instantiate(t->build);
    // Placed 2.5 units ahead along the ball's own direction, so that it runs into the block
    // without any steering.
    const Vec2 ahead = BallPos() + dot()->Facing() * 2.5f;
    set->transform()->SetPosition(Vec3(ahead, 0));
    // Refs are used because squares may be destroyed while the test is stepping; the check below
    // skips those that are gone.
    std::vector<Ref<PixelSquare>> squares;
    for (PixelSquare* p : set->GetComponentsInChildren<PixelSquare>()) squares.emplace_back(p);
    ASSERT_FALSE(squares.empty());
    // The set was moved after it was made, so one frame passes before the physics world is asked
    // where its colliders are.
    host.Step();
    PhysicsWorld* physics = host.engine().Get<PhysicsWorld>();
    // The centre of each square must hit that square's own collider and not a neighbour's.
    // Positions that lost too much precision up here would mix them up.
    for (const Ref<PixelSquare>& sq : squares)
        EXPECT_EQ(physics->OverlapPoint(sq->transform()->position().xy(), PhysicsWorld::kAllLayers, false),
                  sq->myCollider.get());
    auto knocked = [&] {
        for (const Ref<PixelSquare>& sq : squares)
            if (sq && sq->reachedCriticalVel) return true;
        return false;
    };
    EXPECT_TRUE(StepUntil(knocked, 90));
    // Taken after the hit: the camera has to climb more than 2 units further, which shows that the
    // level goes on after the collision.
    const float view = mover()->GetCamPos().y;
    host.Advance(2);
    EXPECT_GT(mover()->GetCamPos().y, view + 2);
}

// Floats get coarser with height: neighbouring values are about 0.00003 apart at 500 but about
// 0.001 apart at 10000, so the last case strains the positions most.
INSTANTIATE_TEST_SUITE_P(Heights, HighUpTest, ::testing::Values(500.0f, 2000.0f, 10000.0f));


// A colour is never told by its hue alone: each indicator and each pickup carries the
// colour's number (index + 1) in an ink that reads on what lies under it.
TEST_F(LevelPlayTest, IndicatorsAndPickupsShowTheColoursNumberInAnInkThatReads) {
    Play(2);  // its first stage mixes a dark, a middle and a light colour
    ColorInGameManager* cim = colours();
    ASSERT_FALSE(cim->colorIndics.empty());
    for (const Ref<UIStageIndic>& r : cim->colorIndics) {
        UIStageIndic* ind = r.get();
        ASSERT_NE(ind->myNumber.get(), nullptr);
        EXPECT_EQ(ind->myNumber->text(), std::to_string(ind->myCIIndex + 1));
        EXPECT_EQ(ind->myNumber->color(), ind->numberStyle.lightInk);  // on the dark inside an empty ring
    }
    std::vector<ColorCollectable*> pickups;
    // The generator is left running in this test, so the pickups checked here are ones that came
    // in play and not ones set up by a helper.
    ASSERT_TRUE(StepUntil(
        [&] {
            pickups = host.scene().FindObjectsOfType<ColorCollectable>();
            return !pickups.empty();
        },
        600));
    host.Advance(0.5);  // the pickups spin meanwhile
    // Collected again, because a pickup found before the wait may have been destroyed since.
    pickups = host.scene().FindObjectsOfType<ColorCollectable>();
    ASSERT_FALSE(pickups.empty());
    for (ColorCollectable* cc : pickups) {
        SpriteRenderer* n = cc->myNumberSr.get();
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->sprite(), nullptr);
        // The bars around the number make the match exact: looking for 1 alone would also be
        // satisfied by 12.
        EXPECT_NE(n->sprite()->name().find("|" + std::to_string(cc->index + 1) + "|"), std::string::npos);
        const Color fill = cc->colorInsideSr->color();
        EXPECT_GE(ColorDifference::ContrastRatio(n->color(), fill), 4.0);
        // The pickup must really have turned, otherwise the upright check below would also pass
        // for a number that turns along with it.
        EXPECT_NE(cc->transform()->rotation(), 0.0f);
        EXPECT_NEAR(n->transform()->rotation(), 0.0f, 1e-3f);  // upright
    }
    // Filled, the indicator's number takes the ink that reads on the colour.
    for (const Ref<UIStageIndic>& r : cim->colorIndics) {
        UIStageIndic* ind = r.get();
        // Filled directly, without a pickup, so that every colour of the stage is checked and not
        // just those the ball would reach.
        ind->Fill();
        const Color fill = ind->myInside->color();
        EXPECT_EQ(ind->myNumber->color(), ind->numberStyle.InkOn(fill));
        EXPECT_GE(ColorDifference::ContrastRatio(ind->myNumber->color(), fill), 4.0);
    }
}

TEST_F(LevelPlayTest, BonusSlotsShowTheColoursNumbers) {
    // This runs on the progression's own picture 3. Slot k must show k + 1, so the slots follow
    // the picture's colour order with no gaps.
    Play(3, 0, ModeGame::bonusLevel);
    ColorInGameManager* cim = colours();
    ASSERT_EQ(cim->colorIndics.size(), progression->colorizers[3]->colorInds.size());
    for (size_t k = 0; k < cim->colorIndics.size(); ++k)
        EXPECT_EQ(cim->colorIndics[k]->myNumber->text(), std::to_string(k + 1));
}

}  // namespace tv::test
