/*
 * Steps the obstacle generator by hand and checks what it makes and at which height. The
 * generation tests load their difficulty levels through Start, raise the view's top with ViewTop,
 * call GenerationStep and then read the set names, the pickup count and yForCheck. Where a test
 * needs a certain outcome it queues the random draws in rolls and ranges before the step that uses
 * them. The generator keeps its heights, its previous type and its level from step to step, so the
 * steps inside a test depend on their order.
 */
#include <algorithm>

#include "targets/TargetsFixture.h"

namespace tv::test {

using E = EObstacleType;
using T = GameTargetType;

namespace {
// A level with the given shares of set types. By default half of the regular sets are good and the
// level lasts 1000 units, so a test that is not about changing levels stays inside its first one.
Level MakeLevel(std::vector<DifficultyPercentage> p, float good = 50, float minDistance = 1000) {
    Level l;
    l.minDistance = minDistance;
    l.percentageOfGood = good;
    l.obstacleTypesPercentages = std::move(p);
    return l;
}
}  // namespace

class GenerationTest : public TargetsTest {
protected:
    // Brings the generator to the point just before its first step: InitGeneration runs last, when
    // the levels, the catalogue and the colours are in place. A test that passes no picture gets
    // number 5, with two colours and a single distance stage.
    void Start(std::vector<Level> levels, std::shared_ptr<Colorizer> pic = nullptr) {
        Build(pic ? pic : MakePicture(5, 2, {{T::Distance, 100}}, 2), 0, ModeGame::game, std::move(levels));
        Catalogue();
        StartColours();
        gen->InitGeneration();
    }
    ObstacleSet* Last() { return gen->lastObstacleSet.get(); }
};

TEST_F(GenerationTest, RunningSumsPickTheSetTypeAndNothingWaitsTenUnits) {
    Start({MakeLevel({{E::Dif1Regular, 80}, {E::Nothing, 20}})});
    // The smaller share comes first although it was given last: Nothing covers 0 to 20 and
    // Dif1Regular 20 to 100. The roll of 0.15 below counts as 15 and so lands in Nothing.
    const std::vector<DifficultyPercentage> sums{{E::Nothing, 20}, {E::Dif1Regular, 100}};
    EXPECT_EQ(gen->currentLevel.GetObSetsPercentagesRanges(), sums);
    ViewTop(8);
    rolls = {0.15f};
    gen->GenerationStep();
    EXPECT_TRUE(SetNames().empty());
    EXPECT_FLOAT_EQ(gen->yForCheck, 10);
    gen->GenerationStep();  // the view's top (8) is not above 10 yet: nothing is rolled
    EXPECT_TRUE(SetNames().empty());
    ViewTop(10.5f);
    rolls = {0.5f, 0.2f};  // a difficulty 1 set, from the good list
    gen->GenerationStep();
    ASSERT_EQ(SetNames(), std::vector<std::string>{"good1"});
    // The first set starts just above the view; the next generation waits for its origin.
    EXPECT_FLOAT_EQ(Last()->MinY(), 10.5f);
    // The set's origin lies 2 above its bottom, so 10.5 + 2 = 12.5 is the height that the view
    // must pass next.
    EXPECT_FLOAT_EQ(gen->yForCheck, 12.5f);
    ViewTop(13);
    rolls = {0.1f};  // Nothing: later, but the next set still sits right on the last one
    gen->GenerationStep();
    EXPECT_FLOAT_EQ(gen->yForCheck, 22.5f);
    ViewTop(23);
    // The first 0.9 is 90, inside Dif1Regular's range; the second is above the 50 percent of good
    // sets and so takes the bad list.
    rolls = {0.9f, 0.9f};
    gen->GenerationStep();
    EXPECT_EQ(SetNames().size(), 2u);
    // Nothing moved only the check height, from 12.5 to 22.5. The new set starts at the top of the
    // first one, 10.5 + 4 = 14.5, and not at the view's top of 23.
    EXPECT_FLOAT_EQ(Last()->MinY(), 14.5f);
    EXPECT_EQ(Last()->gameObject()->name(), "bad1");
}

TEST_F(GenerationTest, PercentagesShortOfHundredActLikeNothing) {
    // The running sums are 30 for the stars and 90 for Dif1Regular, which leaves 90 to 100
    // uncovered. Roll 0.2 takes the stars, and 0.95 falls into the gap.
    Start({MakeLevel({{E::Dif1Regular, 60}, {E::CollectStars, 30}})});
    ViewTop(8);
    rolls = {0.2f};  // a stars set
    gen->GenerationStep();
    ASSERT_EQ(gen->prevObstacleType, E::CollectStars);
    ViewTop(gen->yForCheck + 1);
    const float y = gen->yForCheck;
    rolls = {0.95f};
    gen->GenerationStep();
    EXPECT_FLOAT_EQ(gen->yForCheck, y + 10);
    EXPECT_EQ(gen->prevObstacleType, E::CollectStars);  // left as it was
    EXPECT_EQ(SetNames().size(), 1u);
}

TEST_F(GenerationTest, NoTwoConstellationsInARow) {
    // The sums are 30, 60 and 100, so every roll of 0.1 asks for the constellation. Whether it
    // gets one depends on prevObstacleType.
    Start({MakeLevel({{E::Constellation, 30}, {E::Nothing, 30}, {E::Dif1Regular, 40}})});
    ViewTop(8);
    rolls = {0.1f};
    gen->GenerationStep();
    EXPECT_EQ(SetNames(), std::vector<std::string>{"constellation"});
    // A second constellation roll takes another entry: k = 1 gives Nothing, k = 2 a difficulty 1 set.
    ViewTop(gen->yForCheck + 1);
    float y = gen->yForCheck;
    rolls = {0.1f};
    ranges = {1};
    gen->GenerationStep();
    EXPECT_EQ(gen->prevObstacleType, E::Nothing);
    EXPECT_FLOAT_EQ(gen->yForCheck, y + 10);
    ViewTop(gen->yForCheck + 1);
    rolls = {0.1f};  // after Nothing a constellation is allowed again
    gen->GenerationStep();
    EXPECT_EQ(gen->prevObstacleType, E::Constellation);
    ViewTop(gen->yForCheck + 1);
    // The first roll asks for a constellation again and k = 2 turns it into a regular set; the
    // second roll, 10 against 50, then picks the good list.
    rolls = {0.1f, 0.1f};
    ranges = {2, 0};
    gen->GenerationStep();
    EXPECT_EQ(gen->prevObstacleType, E::Dif1Regular);
    EXPECT_EQ(SetNames().back(), "good1");
}

// A percentage of good sets and the count it must lead to. At 100 and 0 the count is exact; a
// negative count stands for a result left to chance, which is checked against a range.
struct GoodCase {
    float percentageOfGood;
    int good;  // of 60 regular sets
};

class GoodOrBadTest : public GenerationTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodOrBadTest, RegularSetsComeFromTheGoodListsByPercentage) {
    Start({MakeLevel({{E::Dif1Regular, 50}, {E::Dif2Regular, 50}}, GetParam().percentageOfGood)});
    // With both hooks cleared the scripted queues no longer decide, so the shares are tested over
    // a long run of real draws.
    gen->randomValue = nullptr;  // the engine's seeded random
    gen->randomRange = nullptr;
    // The stage's pickups come between the sets too; count only the sets.
    for (int i = 0; i < 100 && SetNames().size() < 60; ++i) {
        // Going 1 above the check height lets each step generate. A step that makes pickups adds
        // no set name, which is why 100 steps are allowed for 60 sets.
        ViewTop(gen->yForCheck + 1);
        gen->GenerationStep();
    }
    const std::vector<std::string> names = SetNames();
    ASSERT_EQ(names.size(), 60u);
    const auto good = std::count_if(names.begin(), names.end(),
                                    [](const std::string& n) { return n.rfind("good", 0) == 0; });
    if (GetParam().good >= 0) {
        EXPECT_EQ(good, GetParam().good);
    } else {
        // Half of 60 is 30; the bounds accept 16 to 44, wide enough for the spread of the draws.
        EXPECT_GT(good, 15);
        EXPECT_LT(good, 45);
    }
    // Both difficulties appear, each from its own small list.
    EXPECT_TRUE(
        std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.back() == '1'; }));
    EXPECT_TRUE(
        std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.back() == '2'; }));
}

INSTANTIATE_TEST_SUITE_P(Generation, GoodOrBadTest,
                         ::testing::Values(GoodCase{100, 60}, GoodCase{0, 0}, GoodCase{50, -1}));

TEST_F(GenerationTest, EmptySmallListRollsAgainNextFrame) {
    Start({MakeLevel({{E::Dif3Regular, 100}})});
    ViewTop(8);
    gen->GenerationStep();
    EXPECT_TRUE(SetNames().empty());
    // The check height has not moved, so the view is still above it and the next step can roll
    // again. Adding a gap here would leave an empty stretch of field.
    EXPECT_FLOAT_EQ(gen->yForCheck, 0);
}

TEST_F(GenerationTest, FirstPictureStacksThreePickupsInOneStepThenASet) {
    Start({MakeLevel({{E::Dif1Regular, 100}})}, MakePicture(1, 3, {{T::Distance, 100}}, 3));
    ViewTop(8);
    gen->GenerationStep();  // height 0: no pickup is due before 4
    ASSERT_EQ(SetNames().size(), 1u);
    ASSERT_EQ(Pickups(), 0);
    ViewTop(gen->yForCheck + 0.5f);
    // All three missing colours are due by now and come in this single step. No set is added with
    // them, so the set count stays at 1.
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 3);
    EXPECT_EQ(SetNames().size(), 1u);
    std::vector<float> ys;
    for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>())
        if (s->gameObject()->name() == "ColorPickupSet") ys.push_back(s->MinY());
    // The search does not return the pickups by height, and the differences below need them from
    // lowest to highest.
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_NEAR(ys[1] - ys[0], 1.6f, 1e-4);  // one on top of the other
    EXPECT_NEAR(ys[2] - ys[1], 1.6f, 1e-4);
    // Pickups are still due, but a group is never followed by a group.
    ViewTop(gen->yForCheck + 0.5f);
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 3);
    EXPECT_EQ(SetNames().size(), 2u);
}

TEST_F(GenerationTest, BusyColourMakesTheGroupSmaller) {
    Start({MakeLevel({{E::Dif1Regular, 100}})}, MakePicture(1, 3, {{T::Distance, 100}}, 3));
    // With one pickup per colour allowed, a colour whose pickup is still out is left out of the
    // group: 3 - 1 = 2.
    colors->allowMultipleCCs = false;
    colors->createdCICCs = {picture->colorInds[1]};  // its pickup is on the field
    ViewTop(8);
    gen->GenerationStep();
    ViewTop(gen->yForCheck + 0.5f);
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 2);
}

TEST_F(GenerationTest, TimeStagePickupsComeWhenTheirTimeComes) {
    Start({MakeLevel({{E::Dif1Regular, 100}})}, MakePicture(5, 1, {{T::Time, 60}}, 1));
    ViewTop(8);
    gen->GenerationStep();
    ASSERT_EQ(SetNames().size(), 1u);
    // This keeps height out of the test: with the view at 8 no generation is due by distance, so
    // the pickup below can only come from the clock.
    ASSERT_GT(gen->yForCheck, 9);  // the view's top stays below the next generation height
    timer->timePassed = 19;
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 0);
    timer->timePassed = 21;  // due after 60 / (1 + 2) seconds
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 1);
    // The interval is 60 / (1 + 2) = 20 seconds and counts from the moment the pickup was made: 21
    // + 20 = 41.
    EXPECT_FLOAT_EQ(colors->currentProgressInterval, 41);
}

TEST_F(GenerationTest, TimeStageWithEveryColourOnTheFieldStillGetsSets) {
    Start({MakeLevel({{E::Dif1Regular, 100}})}, MakePicture(5, 1, {{T::Time, 60}}, 1));
    ViewTop(8);
    timer->timePassed = 21;
    gen->GenerationStep();
    ASSERT_EQ(Pickups(), 1);
    ViewTop(gen->yForCheck + 1);
    gen->GenerationStep();  // after a pickup, a set
    ASSERT_EQ(SetNames().size(), 1u);
    // The next pickup was due at 41. A due pickup that cannot be made must not block the step, or
    // the field would stay empty; a set comes in its place.
    timer->timePassed = 45;  // the next pickup is due, but its colour is still out
    ViewTop(gen->yForCheck + 1);
    gen->GenerationStep();
    EXPECT_EQ(Pickups(), 1);
    EXPECT_EQ(SetNames().size(), 2u);
}

TEST_F(GenerationTest, DifficultyAdvancesWithHeightAndStaysAtTheLast) {
    Start({MakeLevel({{E::Dif1Regular, 100}}, 50, 15), MakeLevel({{E::Dif2Regular, 100}}, 50, 15)});
    // Sets 4 tall: generation heights 3, 7, 11, 15, 19; past 15 the next level starts.
    for (int i = 0; i < 4; ++i) {
        ViewTop(gen->yForCheck + 1);
        gen->GenerationStep();
    }
    EXPECT_EQ(gen->currentGenLevelIndex, 0);
    ViewTop(gen->yForCheck + 1);
    gen->GenerationStep();
    EXPECT_EQ(gen->currentGenLevelIndex, 1);
    // The view's top stands at 15 + 1 = 16, past the 15 units of level 0, and that height becomes
    // the start of level 1.
    EXPECT_FLOAT_EQ(gen->levelStartedPoint, 16);
    for (int i = 0; i < 20; ++i) {
        ViewTop(gen->yForCheck + 1);
        gen->GenerationStep();
    }
    // Twenty more sets climb far beyond another 15 units, but there is no third level, so the
    // index must stay on the last one and not run off the list.
    EXPECT_EQ(gen->currentGenLevelIndex, 1);
    EXPECT_EQ(SetNames().back().back(), '2');
}

// The session's state and the level index that InitGeneration must choose from it: 0 for a fresh
// game, savedLevel once a continue was used, and 1 in the bonus mode whatever was saved.
struct ResumeCase {
    ModeGame mode;
    int usedContinues, savedLevel, expected;
};

class ResumeLevelTest : public TargetsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeLevelTest, ContinueResumesTheLevelAndBonusStartsAtOne) {
    const ResumeCase c = GetParam();
    // Each level carries its index in minDistance, for example 103 for level 3. The check on
    // currentLevel thus proves that the level itself was loaded and not only its number.
    std::vector<Level> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(MakeLevel({{E::Dif1Regular, 100}}, 50, 100.0f + static_cast<float>(i)));
    Build(MakePicture(5, 2, {{T::Distance, 100}}, 2), 0, c.mode, five);
    session->usedContinues = c.usedContinues;
    session->currentGenLevelIndex = c.savedLevel;
    gen->InitGeneration();
    EXPECT_EQ(gen->CurrentGenLevelIndex(), c.expected);
    EXPECT_FLOAT_EQ(gen->currentLevel.minDistance, 100.0f + static_cast<float>(c.expected));
    gen->currentGenLevelIndex = 4;
    // The opposite direction: the index reached goes back into the session, where InitGeneration
    // finds it after a continue.
    gen->SaveLevelToPlaySession();
    EXPECT_EQ(session->currentGenLevelIndex, 4);
}

INSTANTIATE_TEST_SUITE_P(Generation, ResumeLevelTest,
                         ::testing::Values(ResumeCase{ModeGame::game, 0, 3, 0},
                                           ResumeCase{ModeGame::game, 1, 3, 3},
                                           ResumeCase{ModeGame::bonusLevel, 0, 0, 1},
                                           ResumeCase{ModeGame::bonusLevel, 2, 3, 1}));

TEST_F(GenerationTest, RestrictedGenerationMakesNothing) {
    Start({MakeLevel({{E::Dif1Regular, 100}})});
    gen->RestrictGeneration();
    // A height of 50 is far above the starting check height, so without the restriction the step
    // would make a set.
    ViewTop(50);
    gen->GenerationStep();
    EXPECT_TRUE(SetNames().empty());
}

}  // namespace tv::test
