/*
 * Builds the full set of platform services in one of two flavours, desktop or fake, behind the
 * same interfaces. The desktop set takes its folders and options from the caller. The fake set
 * goes through Make, which gives ownership to PlatformServices and leaves a typed raw pointer in
 * FakePlatformServices.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/AdvertisingId.h"
#include "engine/platform/DesktopAnalyticsSink.h"
#include "engine/platform/DesktopGamesService.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/FakeAdvertisingId.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeGamesService.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/FakeUrlOpener.h"
#include "engine/platform/PlatformFiles.h"

namespace tv {

PlatformServices MakeDesktopPlatformServices(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& picturesDir,
                                             DesktopPlatformOptions options) {
    PlatformServices s;
    s.share = std::make_unique<DesktopShare>(picturesDir.empty() ? platform_files::DefaultPicturesDir()
                                                                 : picturesDir);
    s.urls = std::make_unique<DesktopUrlOpener>();
    s.advertisingId = std::make_unique<AdvertisingId>(dataDir);
    // The presenter is move-only, so it has to be moved out of the by-value options; it is null by
    // default.
    s.rewardedVideo = std::make_unique<DesktopRewardedVideo>(options.video, std::move(options.videoPresenter));
    s.analytics = std::make_unique<DesktopAnalyticsSink>(dataDir, options.analyticsSendEnabled);
    s.games = std::make_unique<DesktopGamesService>(dataDir);
    return s;
}

namespace {

template <class T, class I>
std::unique_ptr<I> Make(T*& view) {
    auto p = std::make_unique<T>();
    view = p.get();
    return p;
}

}  // namespace

PlatformServices MakeFakePlatformServices(FakePlatformServices* fakes) {
    FakePlatformServices local;
    // Without `fakes`, the views land in a local that is dropped on return, so the lines below
    // need no null checks.
    FakePlatformServices& v = fakes ? *fakes : local;
    PlatformServices s;
    s.share = Make<FakeShare, IShare>(v.share);
    s.urls = Make<FakeUrlOpener, IUrlOpener>(v.urls);
    s.advertisingId = Make<FakeAdvertisingId, IAdvertisingId>(v.advertisingId);
    s.rewardedVideo = Make<FakeRewardedVideo, IRewardedVideoService>(v.rewardedVideo);
    s.analytics = Make<FakeAnalyticsSink, IAnalyticsSink>(v.analytics);
    s.games = Make<FakeGamesService, IGamesService>(v.games);
    return s;
}

}  // namespace tv
