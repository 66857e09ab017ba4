#include <cmath>

#include "rewards/RewardsFixture.h"
#include "rewards/WheelOdds.h"

namespace tv::test {

TEST_F(WheelFixture, ButtonsFollowWhatThePlayerHolds) {
    // Nothing stored, no timer spin: only the video button.
    EXPECT_TRUE(Shown(wheel->vidSpinBtn));
    EXPECT_FALSE(Shown(wheel->freeSpinBtn));
    EXPECT_EQ(wheel->freeSpinTxt->text(), "+0");

    // A timer spin ready and 2 stored: "+3", and the timer spin goes first.
    resources().AddFreeSpins(2);
    Wait(5 * 60);
    EXPECT_TRUE(Shown(wheel->freeSpinBtn));
    EXPECT_FALSE(Shown(wheel->vidSpinBtn));
    EXPECT_EQ(wheel->freeSpinTxt->text(), "+3");
    wheel->UseFreeSpin();
    EXPECT_TRUE(wheel->isSpinning);
    EXPECT_EQ(resources().freeSpins, 2);
    EXPECT_EQ(store().GetInt(FreeSpinTimeManager::claimedCountPPS), 1);
    EXPECT_EQ(wheel->freeSpinTxt->text(), "+2");
    SpinToTheEnd();

    // Then the stored ones, saved at once; the last one brings the video button back.
    for (int left = 1; left >= 0; --left) {
        wheel->UseFreeSpin();
        ASSERT_TRUE(wheel->isSpinning);
        EXPECT_EQ(resources().freeSpins, left);
        EXPECT_EQ(store().GetInt(PlayerPowerResources::freeSpinsPPS), left);
        SpinToTheEnd();
    }
    EXPECT_TRUE(Shown(wheel->vidSpinBtn));
    EXPECT_FALSE(Shown(wheel->freeSpinBtn));
    // With nothing left the free spin button does nothing.
    wheel->UseFreeSpin();
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_EQ(resources().freeSpins, 0);
    EXPECT_EQ(analytics().Count("Free Spin"), 2 * 3);  // attribution and design, per spin
}

TEST_F(WheelFixture, VideoResultsDecideTheSpin) {
    struct Case {
        RewardedVideoResult result;
        bool ready;
        bool spins;
    } cases[] = {
        {RewardedVideoResult::Finished, true, true},
        {RewardedVideoResult::Skipped, true, true},
        {RewardedVideoResult::Failed, true, false},
        {RewardedVideoResult::NotFound, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.result));
        video().ready = c.ready;
        video().nextResult = c.result;
        analytics().events.clear();
        noVid->gameObject()->SetActive(false);
        wheel->PressStart();
        EXPECT_EQ(wheel->isSpinning, c.spins);
        EXPECT_EQ(noVid->isOpen(), !c.spins);
        EXPECT_EQ(analytics().Count("Spin for video"), c.result == RewardedVideoResult::Finished ? 2 : 0);
        if (c.spins) {
            SpinToTheEnd();
        } else {
            EXPECT_FALSE(wheel->spinPressed);
            EXPECT_TRUE(wheel->vidSpinBtn->IsInteractable());
            noVid->Close();
        }
        EXPECT_FALSE(wheel->spinPressed);
    }
}

TEST_F(WheelFixture, ASpinEndsOnTheDrawnSectorsCentreAndGivesItsPrize) {
    // A seed whose first draw is sector 3.
    int seed = 0;
    for (;; ++seed) {
        Random r(static_cast<uint64_t>(seed));
        if (WheelOdds::Draw(r, wheel->sectorWeights, 10) == 3) break;
    }
    host.engine().random().Seed(static_cast<uint64_t>(seed));
    video().nextResult = RewardedVideoResult::Finished;
    wheel->PressStart();
    ASSERT_EQ(wheel->elementIndex, 3);
    EXPECT_FLOAT_EQ(wheel->targetZ, 126 + 360.0f * 3);
    // Presses during the spin do nothing.
    const int shows = video().showCount;
    resources().AddFreeSpins(1);
    wheel->PressStart();
    wheel->UseFreeSpin();
    EXPECT_EQ(video().showCount, shows);
    EXPECT_EQ(resources().freeSpins, 1);
    EXPECT_FALSE(wheel->closeButton->IsInteractable());
    // Eased out: the first half of the time covers more than half of the way.
    const float duration = wheel->targetZ / wheel->speed;
    const double started = host.engine().time().time;
    host.Advance(duration / 2);
    EXPECT_GT(wheel->spinningThing->transform()->localRotation(), 0.6f * wheel->targetZ);
    EXPECT_FALSE(wheel->closeButton->IsInteractable()) << "the close button opened mid-spin";
    SpinToTheEnd();
    EXPECT_FLOAT_EQ(wheel->spinningThing->transform()->localRotation(), 126 + 360.0f * 3);
    EXPECT_NEAR(host.engine().time().time - started, duration, 0.05);
    // The fourth prize of the list: 4 continues (type 3).
    EXPECT_EQ(resources().freeContinues, 4);
    ASSERT_TRUE(wheel->lastPrizePanel);
    EXPECT_EQ(wheel->lastPrizePanel->myText->text(), "You won prize 3!");
    EXPECT_TRUE(wheel->closeButton->IsInteractable());
    EXPECT_TRUE(wheel->freeSpinBtn->IsInteractable());

    // The next spin starts from where the wheel stands, normalised.
    wheel->UseFreeSpin();
    EXPECT_FLOAT_EQ(wheel->startZ, 126);
}

TEST_F(WheelFixture, TheDrawFollowsTheOddsExactly) {
    // Chi-square over 100,000 seeded draws, for the authored equal odds and for a skewed
    // table; 9 degrees of freedom, 0.1 % critical value 27.88.
    const std::vector<std::vector<int>> tables = {
        {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {5, 1, 1, 1, 1, 1, 1, 1, 1, 20}};
    for (const auto& weights : tables) {
        const std::vector<double> odds = WheelOdds::Chances(weights, 10);
        double sum = 0;
        for (double p : odds) sum += p;
        EXPECT_NEAR(sum, 1, 1e-12);
        Random random(20260301);
        const int n = 100000;
        std::vector<int> seen(10, 0);
        for (int i = 0; i < n; ++i) ++seen[static_cast<size_t>(WheelOdds::Draw(random, weights, 10))];
        double chi = 0;
        for (size_t i = 0; i < 10; ++i) {
            const double expected = odds[i] * n;
            chi += (seen[i] - expected) * (seen[i] - expected) / expected;
        }
        EXPECT_LT(chi, 27.88) << "weights " << weights.size();
    }
    EXPECT_EQ(WheelOdds::Percent(WheelOdds::Chances({}, 10)[0]), "10%");
    EXPECT_EQ(WheelOdds::Percent(WheelOdds::Chances({1, 1, 1, 1, 1, 1, 1, 1, 1, 31}, 10)[9]), "77.5%");
    EXPECT_EQ(WheelOdds::Percent(1.0 / 3), "33.33%");
}

TEST_F(WheelFixture, ClosingClearsAPendingRequestAndTheDisplayChecksAgain) {
    video().immediate = false;
    wheel->PressStart();
    EXPECT_TRUE(wheel->spinPressed);
    EXPECT_FALSE(wheel->closeButton->IsInteractable());
    host.AdvanceRealtime(1.1);
    EXPECT_TRUE(wheel->closeButton->IsInteractable());
    Wait(5 * 60);  // the timer runs out while the wheel is open
    wheel->Close();
    EXPECT_FALSE(wheel->spinPressed);
    EXPECT_FALSE(wheel->myPanel->activeSelf());
    EXPECT_TRUE(FreeSpinTimeManager::hasFreeSpin);
    wheel->Open();
    EXPECT_TRUE(Shown(wheel->freeSpinBtn));
}

}  // namespace tv::test
