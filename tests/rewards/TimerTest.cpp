#include "rewards/RewardsFixture.h"

namespace tv::test {

using Span = FreeSpinTimeManager::TimeSpan;

TEST_F(WheelFixture, TheTimerLadderGrowsWithEveryClaimedSpinAndOutlastsRestarts) {
    // Fresh install: the clock starts now and the first spin is 5 minutes away.
    EXPECT_EQ(store().GetString(FreeSpinTimeManager::lastClaimedTimePPS), kStart);
    const double waits[] = {5 * 60, 10 * 60, 60 * 60, 3 * 60 * 60, 24 * 60 * 60, 24 * 60 * 60};
    for (int claim = 0; claim < 6; ++claim) {
        SCOPED_TRACE("claimed " + std::to_string(claim));
        EXPECT_DOUBLE_EQ(timer()->GetLeft().count(), waits[claim]);
        EXPECT_FALSE(FreeSpinTimeManager::hasFreeSpin);
        Wait(waits[claim] - 1);
        EXPECT_TRUE(display->counting);
        EXPECT_EQ(display->freeSpinTxt->text(), "00:00:01");
        EXPECT_FALSE(FreeSpinTimeManager::hasFreeSpin);
        // The app may restart in between: the clock start and the claims are stored.
        if (claim == 2) {
            RestartApp();
            host.Step();
        }
        Wait(1);
        EXPECT_TRUE(FreeSpinTimeManager::hasFreeSpin);
        EXPECT_FALSE(display->counting);
        EXPECT_TRUE(display->gotSpinText->activeSelf());
        timer()->UsedFreeDailySpin();
        EXPECT_FALSE(FreeSpinTimeManager::hasFreeSpin);
        EXPECT_EQ(store().GetInt(FreeSpinTimeManager::claimedCountPPS), claim + 1);
        display->CheckState();
    }
}

TEST_F(WheelFixture, CountdownShowsWholeSecondsAndHoursPastADay) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {4 * 60 + 59.4, "00:04:59"}, {2 * 3600 + 59 * 60 + 59.9, "02:59:59"},
        {0.4, "00:00:00"},           {-3, "00:00:00"},
        {24 * 3600, "24:00:00"},     {100 * 3600 + 61, "100:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeSpinTimeManager::FormatLeft(Span{c.seconds}), c.text) << c.seconds;

    Wait(5.6);  // 4:54.4 left
    EXPECT_EQ(display->freeSpinTxt->text(), "00:04:54");
}

TEST_F(WheelFixture, ClockTroubleNeitherLocksNorBreaksTheTimer) {
    // Set back by a week: the wait is never longer than the ladder's.
    clock().Advance(-7 * 24 * 3600);
    EXPECT_DOUBLE_EQ(timer()->GetLeft().count(), 5 * 60);
    // A stored start time from another zone still names the same instant.
    clock().SetFixed(*DateTime::Parse("2026-03-01T11:03:00Z"));
    store().SetString(FreeSpinTimeManager::lastClaimedTimePPS, "2026-03-01T13:00:00.0000000+02:00");
    RestartApp();
    EXPECT_DOUBLE_EQ(timer()->GetLeft().count(), 2 * 60);
    // A damaged start time starts the clock again instead of failing.
    store().SetString(FreeSpinTimeManager::lastClaimedTimePPS, "yesterday");
    RestartApp();
    EXPECT_DOUBLE_EQ(timer()->GetLeft().count(), 5 * 60);
    EXPECT_TRUE(DateTime::Parse(store().GetString(FreeSpinTimeManager::lastClaimedTimePPS)));
}

TEST_F(WheelFixture, OnlyOneClockLivesAndItSurvivesSceneLoads) {
    FreeSpinTimeManager* first = timer();
    CreateFreeSpinTimeManager(host.engine());
    EXPECT_EQ(timer(), first);
    Scene& s = host.scene();
    s.BeginBuild();
    s.CreateGameObject("Second")->AddComponent<FreeSpinTimeManager>();
    s.EndBuild();
    host.Load("Empty");
    host.Load("Empty");
    EXPECT_EQ(timer(), first);
    EXPECT_EQ(host.engine().scenes().persistentScene().FindObjectOfType<FreeSpinTimeManager>(), first);
    EXPECT_TRUE(host.scene().FindObjectsOfType<FreeSpinTimeManager>().empty());
}

}  // namespace tv::test
