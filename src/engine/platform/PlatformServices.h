#pragma once
#include <filesystem>
#include <memory>

#include "engine/platform/DesktopRewardedVideo.h"
#include "engine/platform/IAdvertisingId.h"
#include "engine/platform/IAnalyticsSink.h"
#include "engine/platform/IGamesService.h"
#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/IShare.h"
#include "engine/platform/IUrlOpener.h"

namespace tv {

class FakeShare;
class FakeUrlOpener;
class FakeAdvertisingId;
class FakeRewardedVideo;
class FakeAnalyticsSink;
class FakeGamesService;

/// One of each platform service, owned together and handed to the game.
struct PlatformServices {
    std::unique_ptr<IShare> share;
    std::unique_ptr<IUrlOpener> urls;
    std::unique_ptr<IAdvertisingId> advertisingId;
    std::unique_ptr<IRewardedVideoService> rewardedVideo;
    std::unique_ptr<IAnalyticsSink> analytics;
    std::unique_ptr<IGamesService> games;
};

struct DesktopPlatformOptions {
    /// False in development runs and tests; desktop never sends either way.
    bool analyticsSendEnabled = false;
    DesktopVideoOptions video;
    /// The rewarded-video overlay; may also be set later on DesktopRewardedVideo.
    std::unique_ptr<IVideoPresenter> videoPresenter;
};

/// Desktop services over a data folder and a pictures folder (empty: the user's).
PlatformServices MakeDesktopPlatformServices(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& picturesDir,
                                             DesktopPlatformOptions options = {});

/// Typed views of the fakes inside a PlatformServices, valid while it lives.
struct FakePlatformServices {
    FakeShare* share = nullptr;
    FakeUrlOpener* urls = nullptr;
    FakeAdvertisingId* advertisingId = nullptr;
    FakeRewardedVideo* rewardedVideo = nullptr;
    FakeAnalyticsSink* analytics = nullptr;
    FakeGamesService* games = nullptr;
};

/// All fakes; pass `fakes` to script and inspect them.
PlatformServices MakeFakePlatformServices(FakePlatformServices* fakes = nullptr);

}  // namespace tv
