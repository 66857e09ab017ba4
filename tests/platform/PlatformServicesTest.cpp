/*
 * Checks the two functions that assemble the set of platform services. The desktop set must put
 * pictures and data into the two folders it is given. The fake set must give the test pointers to
 * the same objects the game holds, so a result scripted on one side, or a call recorded there, is
 * seen from the other.
 */
#include <gtest/gtest.h>

#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/PlatformServices.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
namespace fs = std::filesystem;

TEST(PlatformServices, DesktopServicesUseTheGivenFolders) {
    test::TempDir tmp;
    PlatformServices s = MakeDesktopPlatformServices(tmp / "data", tmp / "pics");
    ASSERT_TRUE(s.share && s.urls && s.advertisingId && s.rewardedVideo && s.analytics && s.games);

    EXPECT_TRUE(s.share->SaveImageToGallery("x", "Album", "a.png"));
    EXPECT_TRUE(fs::exists(tmp / "pics/Album/a.png"));
    s.analytics->Record(DesignEvent{"gallery opened", std::nullopt});
    EXPECT_TRUE(fs::exists(tmp / "data/analytics.jsonl"));
    EXPECT_FALSE(s.analytics->SendEnabled());
    EXPECT_EQ(test::ReadText(tmp / "data/advertising_id"), s.advertisingId->Get() + "\n");
    // No video configured by default.
    RewardedVideoResult got = RewardedVideoResult::Finished;
    // The variable starts as Finished, so NotFound can only come from the callback, which must
    // have run before Show returned.
    s.rewardedVideo->Show([&](RewardedVideoResult r) { got = r; });
    EXPECT_EQ(got, RewardedVideoResult::NotFound);
}

TEST(PlatformServices, FakeViewsReachTheServicesTheGameHolds) {
    FakePlatformServices fakes;
    PlatformServices s = MakeFakePlatformServices(&fakes);
    EXPECT_EQ(static_cast<IShare*>(fakes.share), s.share.get());

    fakes.rewardedVideo->nextResult = RewardedVideoResult::Skipped;
    RewardedVideoResult got = RewardedVideoResult::Finished;
    s.rewardedVideo->Show([&](RewardedVideoResult r) { got = r; });
    EXPECT_EQ(got, RewardedVideoResult::Skipped);

    s.analytics->Record(AttributionEvent{"gallery opened", {{"scene", "Gallery"}}});
    s.analytics->Record(DesignEvent{"gallery opened", std::nullopt});
    // Count goes by event name across kinds: one attribution event and one design event make two.
    EXPECT_EQ(fakes.analytics->Count("gallery opened"), 2);

    s.share->Share("/tmp/x.png", "Tovanel game", "text");
    ASSERT_EQ(fakes.share->shares.size(), 1u);
    EXPECT_EQ(fakes.share->shares[0].title, "Tovanel game");
}

}  // namespace
}  // namespace tv
