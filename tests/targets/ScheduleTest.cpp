/*
 * Checks when colour pickups fall due, which colour comes next, how progress reads and what a
 * level writes back to its picture. The tests run on the TargetsTest fixture: Build makes a scene
 * around a picture from MakePicture, then StartColours hands one of its stages to the colour
 * manager, so Build has to come first. From there a test calls the manager directly and reads its
 * fields, with no generator placing pickups. Spacing and progress are table driven; the other
 * tests walk through a sequence in which later steps rely on the state left by earlier ones.
 */
#include "targets/TargetsFixture.h"

namespace tv::test {

using T = GameTargetType;

// One row of the spacing table. The expected numbers fit targetVal / (colours + 2): a height of 80
// with two colours gives 80 / 4 = 20, and a time of 60 with four colours gives 60 / 6 = 10.
// Pictures 1 and 2 are the exception, with spacing 0.
struct ScheduleCase {
    int picture;
    T type;
    float target;
    int colours;
    float targetVal;  // the target as a height (or time) for spacing
    float spacing;    // distance between two pickups
    float firstDue;   // height (or time) of the first
};

class PickupScheduleTest : public TargetsTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(PickupScheduleTest, SpacingAndFirstPickupFollowTheStageTarget) {
    const ScheduleCase c = GetParam();
    // The colour count doubles as perStage, so the single stage takes the whole picture.
    Build(MakePicture(c.picture, c.colours, {{c.type, c.target}}, c.colours));
    StartColours();
    EXPECT_FLOAT_EQ(colors->targetVal, c.targetVal);
    EXPECT_FLOAT_EQ(colors->colorGenInterval, c.spacing);
    EXPECT_FLOAT_EQ(colors->currentProgressInterval, c.firstDue);
    if (c.type == T::Time) {
        // A time stage ignores height, so even 1000 units make nothing due. Its time check is
        // strict: at exactly firstDue the pickup is not due yet.
        EXPECT_FALSE(colors->IsDistToGenerateCC(1000));
        EXPECT_FALSE(colors->IsTimeToGenerateCC(c.firstDue));
        EXPECT_TRUE(colors->IsTimeToGenerateCC(c.firstDue + 0.01f));
    } else {
        // The height check is inclusive, unlike the time one: a first pickup at 20 is refused at
        // 19.99 and due at 20.
        EXPECT_FALSE(colors->IsDistToGenerateCC(c.firstDue - 0.01f));
        EXPECT_TRUE(colors->IsDistToGenerateCC(c.firstDue));
        EXPECT_FALSE(colors->IsTimeToGenerateCC(1000));
    }
    // After a pickup placed at height 30 (time 7) the next is one spacing later.
    colors->UpdateGenerationProgressIntervalDist(30, 7);
    // The next due point counts from the actual placement, not from the previous due point. The
    // time case gives 7 + 10 = 17, the case of 100 units 30 + 20 = 50, and spacing 0 leaves 30, so
    // another is due at once.
    EXPECT_FLOAT_EQ(colors->currentProgressInterval, c.spacing + (c.type == T::Time ? 7.0f : 30.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PickupScheduleTest,
    ::testing::Values(
        // A score target counts 40 units of height per thousand points, at least 40.
        ScheduleCase{5, T::Score, 2500, 2, 80, 20, 20}, ScheduleCase{5, T::Score, 1500, 2, 40, 10, 10},
        ScheduleCase{5, T::Score, 500, 2, 40, 10, 10},
        // Three colours over 100: every 20, the first at 20.
        ScheduleCase{5, T::Distance, 100, 3, 100, 20, 20}, ScheduleCase{3, T::Time, 60, 4, 60, 10, 10},
        // Pictures 1 and 2: every pickup is due from height 4 on, at every placement.
        ScheduleCase{1, T::Distance, 100, 3, 100, 0, 4}, ScheduleCase{2, T::Score, 2500, 3, 80, 0, 4}));

TEST_F(TargetsTest, BusyColourIsNotOfferedUntilItsPickupIsGone) {
    Build(MakePicture(5, 2, {{T::Distance, 100}}, 2));
    StartColours();
    ASSERT_FALSE(colors->allowMultipleCCs);
    // Asking for a colour also marks it as out and moves the turn on, so these calls are not plain
    // reads and their order matters.
    EXPECT_EQ(colors->GetCurrentCCParams().index, 0);
    EXPECT_EQ(colors->GetCurrentCCParams().index, 1);
    EXPECT_EQ(colors->GetCurrentCCParams().index, ColorIndex::InvalidIndex());  // 0 is on the field
    EXPECT_EQ(colors->GetCurrentCCParams().index, ColorIndex::InvalidIndex());  // and so is 1
    colors->SetCCDestroyed(0);                                                  // left the view
    EXPECT_EQ(colors->GetCurrentCCParams().index, 0);
    // Collected: it leaves the round; 1 is still out until its pickup has arrived.
    colors->SetColorCollected(0);
    EXPECT_EQ(colors->GetCurrentCCParams().index, ColorIndex::InvalidIndex());
    colors->SetCCDestroyed(1);
    EXPECT_EQ(colors->GetCurrentCCParams().index, 1);
}

TEST_F(TargetsTest, FirstPicturesMayShowOneColourTwice) {
    Build(MakePicture(1, 2, {{T::Distance, 100}}, 2));
    StartColours();
    ASSERT_TRUE(colors->allowMultipleCCs);
    // Two colours asked for four times go round without a wait, and nothing is entered in
    // createdCICCs, since a colour on the field is not held back here.
    for (int expected : {0, 1, 0, 1}) EXPECT_EQ(colors->GetCurrentCCParams().index, expected);
    EXPECT_TRUE(colors->createdCICCs.empty());
}

TEST_F(TargetsTest, CollectingKeepsTheRoundRobinAndIgnoresRepeats) {
    Build(MakePicture(5, 3, {{T::Distance, 100}}, 3));
    StartColours();
    // Picture 5 would hold back colours that are out; switching this on leaves the turn alone to
    // decide the answer.
    colors->allowMultipleCCs = true;
    EXPECT_EQ(colors->GetCurrentCCParams().index, 0);
    EXPECT_EQ(colors->GetCurrentCCParams().index, 1);
    colors->SetColorCollected(0);  // the list shrinks to {1, 2}; 2 is next, not skipped
    EXPECT_EQ(colors->GetCurrentCCParams().index, 2);
    // Taken after the last request, since that call moves the turn as well; the snapshots must
    // show the effect of the repeated collection alone.
    const auto before = colors->ciListForLevel;
    const int turn = colors->currentCCTurn;
    colors->SetColorCollected(0);  // a second collection changes nothing
    EXPECT_EQ(colors->ciListForLevel, before);
    EXPECT_EQ(colors->currentCCTurn, turn);
    // Collecting treats the two lists differently: colorIndexesToGen loses the colour, while
    // ciListForLevel keeps the entry and flags it done.
    EXPECT_EQ(colors->colorIndexesToGen.size(), 2u);
    EXPECT_TRUE(colors->ciListForLevel[0].done);
}

TEST_F(TargetsTest, AllFullyUsedStageHasNothingToGenerate) {
    Build(MakePicture(5, 3, {{T::Distance, 100}}, 3));
    std::vector<ColorIndex> list;  // the driver leaves fully used colours out
    // StartColours would pass the stage's three colours, so its two calls are made by hand with an
    // empty list.
    colors->SetColorizer(picture, 0);
    colors->SetIndics(list);
    EXPECT_TRUE(colors->ciListForLevel.empty());
    EXPECT_FALSE(colors->IsDistToGenerateCC(1e6f));
    EXPECT_EQ(colors->GetCurrentCCParams().index, ColorIndex::InvalidIndex());
}

// One row of distance progress. 42.9 of 100 reads 42; reversed it reads 58, which is 100 minus the
// whole 42, where cutting 57.1 would give 57. Past the target, 130.7 is capped at 100, or at 0
// when reversed.
struct ProgressCase {
    float target, value;
    bool reversed;
    float expected;
    bool completed;
};

class ProgressionTest : public TargetsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressionTest, DistanceProgressIsCappedOrLeft) {
    const ProgressCase c = GetParam();
    Build(MakePicture(5, 1, {{T::Distance, c.target}}, 1));
    StartColours();
    // The fixture's camera stands still, so the height passed is set directly.
    mover->_distancePassed = c.value;
    bool done = false;
    EXPECT_FLOAT_EQ(colors->GetProgression(done, c.reversed), c.expected);
    EXPECT_EQ(done, c.completed);
}

INSTANTIATE_TEST_SUITE_P(Targets, ProgressionTest,
                         ::testing::Values(ProgressCase{100, 130.7f, false, 100, true},
                                           ProgressCase{100, 130.7f, true, 0, true},
                                           ProgressCase{100, 42.9f, true, 58, false},
                                           ProgressCase{100, 42.9f, false, 42, false}));

TEST_F(TargetsTest, WriteBackPutsEachColourAtItsOwnIndex) {
    auto pic = MakePicture(5, 4, {{T::Distance, 100}, {T::Distance, 100}}, 2);
    // MakePicture gave this stage {2, 3}. Swapped, colour 3 comes first in the stage but last in
    // the picture, so a write-back by list position would mark the wrong entry.
    pic->stages[1].indexes = {3, 2};  // the stage's order is not the picture's
    Build(pic, 1);
    StartColours(1);
    colors->SetColorCollected(3);
    colors->SynchWithColorizer(false);
    EXPECT_TRUE(picture->colorInds[3].done);
    EXPECT_FALSE(picture->colorInds[2].done);
    EXPECT_FALSE(picture->stages[1].stagePassed);
    EXPECT_EQ(session->ciContinueList, colors->ciListForLevel);
    colors->SynchWithColorizerInitialCIList();  // the level's collections undone
    EXPECT_FALSE(picture->colorInds[3].done);
    // The argument decides the passed flag: false left it unset above, true sets it even though
    // colour 2 was not collected.
    colors->SynchWithColorizer(true);
    EXPECT_TRUE(picture->stages[1].stagePassed);
}

TEST_F(TargetsTest, LevelNameAndFinishingPanels) {
    // The stage counts from 0 in code and from 1 in the text; the picture number is printed as
    // given.
    EXPECT_EQ(ColorInGameManager::GetLevelString(3, 0), "3.1");
    EXPECT_EQ(ColorInGameManager::GetLevelString(12, 4), "12.5");
    using P = FinishingPanel;
    Build(MakePicture(5, 2, {{T::Distance, 100}, {T::Distance, 100}}, 1), 1);
    StartColours(1);
    EXPECT_EQ(colors->FinishingPanelsFor(false), std::vector<P>{P::GameOver});
    EXPECT_EQ(colors->FinishingPanelsFor(true), std::vector<P>{P::StagePassed});
    picture->allTargetsCompleted = true;  // the last stage passed, a colour still missing
    EXPECT_EQ(colors->FinishingPanelsFor(true), std::vector<P>{P::AllStages});
    EXPECT_EQ(colors->FinishingPanelsFor(false), std::vector<P>{P::AllStages});
    // With no colour missing either, the argument counts again: true gives the final panel, while
    // false goes to GameOver rather than AllStages.
    for (ColorIndex& c : picture->colorInds) c.done = true;
    EXPECT_EQ(colors->FinishingPanelsFor(true), std::vector<P>{P::AllStagesAllColors});
    EXPECT_EQ(colors->FinishingPanelsFor(false), std::vector<P>{P::GameOver});
}

}  // namespace tv::test
