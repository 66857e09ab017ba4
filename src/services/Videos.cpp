/*
 * Runs rewarded videos one at a time for the whole game and passes each outcome to the caller's
 * callback. ShowAdvertisement raises the showing_ flag, and the service's answer lowers it before
 * the translated result is delivered. Awake keeps a single instance alive across scenes, and Start
 * stores the configured game id if it is well formed. The two notice methods open a panel, or run
 * the close action directly when there is none.
 */
#include "services/Videos.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/platform/PlatformServices.h"
#include "session/NoVideoPanel.h"

namespace tv {

Ref<Videos> Videos::Instance;

namespace {

AdShowResult Map(RewardedVideoResult r) {
    switch (r) {
        case RewardedVideoResult::Finished:
            return AdShowResult::Finished;
        case RewardedVideoResult::Skipped:
            return AdShowResult::Skipped;
        case RewardedVideoResult::Failed:
            return AdShowResult::Failed;
        case RewardedVideoResult::NotFound:
            break;
    }
    // Reached for NotFound and for any value outside the listed ones, so a caller gets an answer
    // either way.
    return AdShowResult::NotFound;
}

// Exceptions stop here, so a faulty handler cannot unwind into the ad service that made the call.
void Deliver(const std::function<void(AdShowResult)>& watched, AdShowResult r) {
    if (!watched) return;
    try {
        watched(r);
    } catch (const std::exception& e) {
        Log::Error(std::string("rewarded video: the result handler failed: ") + e.what());
    } catch (...) {
        Log::Error("rewarded video: the result handler failed");
    }
}

}  // namespace

void Videos::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    // A second copy, for instance from a reloaded scene, removes itself and leaves the first in
    // place.
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->SetTag(kTag);
}

void Videos::OnDestroy() {
    // The check keeps a discarded duplicate from clearing the reference to the surviving instance.
    if (Instance.get() == this) Instance.Reset();
}

void Videos::Start() {
    // The ad service starts with the Android game id; a build without one runs the
    // platform's own service as it is (the desktop overlay, or a test's fake).
    const BuildConfig* config = engine().Get<BuildConfig>();
    const std::string id = config ? config->Get(kAndroidGameIdSetting).value_or("") : "";
    // Exactly seven digits are needed: "1234567" is kept, while "123456" is logged and replaced by
    // an empty id. The unsigned char parameter matters because isdigit is undefined for negative
    // values.
    const bool sevenDigits = id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
                                 return std::isdigit(c) != 0;
                             });
    if (!id.empty() && !sevenDigits) Log::Warning("rewarded video: the game id is not 7 digits; not used");
    gameId_ = sevenDigits ? id : "";
}

void Videos::ShowAdvertisement(std::function<void(AdShowResult)> watched) {
    PlatformServices* ps = engine().Get<PlatformServices>();
    IRewardedVideoService* service = ps ? ps->rewardedVideo.get() : nullptr;
    if (showing_) {
        Log::Info("rewarded video: one is showing already; request dropped");
        return;
    }
    if (!service || !service->IsReady()) {
        Deliver(watched, AdShowResult::NotFound);
        return;
    }
    // Raised before Show, because a service that answers inside the call would otherwise have its
    // reset overwritten.
    showing_ = true;
    // The answer may arrive after this object is gone; the Ref then yields null and only the
    // caller's callback runs.
    Ref<Videos> self(this);
    service->Show([self, watched = std::move(watched)](RewardedVideoResult r) {
        // Lowered before delivery, so the callback may ask for another video straight away.
        if (Videos* v = self.get()) v->showing_ = false;
        Deliver(watched, Map(r));
    });
}

void Videos::ShowGenericNoVideo(std::function<void()> closeAction) {
    if (NoVideoPanel* panel = noVideoPanel.get()) {
        panel->Activate(std::move(closeAction));
        return;
    }
    if (closeAction) closeAction();
}

void Videos::ShowGenericVideoSkipped(std::function<void()> closeAction) {
    if (NoVideoPanel* panel = vidSkippedPnl.get()) {
        panel->Activate(std::move(closeAction));
        return;
    }
    if (closeAction) closeAction();
}

}  // namespace tv
