/*
 * Runs one video at a time as a small state machine driven by Tick. Show starts the presenter and
 * stores the callback; the presenter's listener calls only set flags, which the next Tick acts on.
 * A started video ends through Finish, except when the destructor takes it down.
 */
#include "engine/platform/DesktopRewardedVideo.h"

#include <cmath>

#include "engine/core/Log.h"

namespace tv {

DesktopRewardedVideo::DesktopRewardedVideo(DesktopVideoOptions options, std::unique_ptr<IVideoPresenter> presenter)
    : options_(options), presenter_(std::move(presenter)) {}

DesktopRewardedVideo::~DesktopRewardedVideo() {
    // The presenter holds a reference to this object as its listener from Begin on, so it is ended
    // before the object goes away.
    if (showing_ && presenter_) presenter_->End();
}

void DesktopRewardedVideo::SetPresenter(std::unique_ptr<IVideoPresenter> presenter) {
    if (showing_) {
        Log::Warning("rewarded video: presenter not replaced while a video is showing");
        return;
    }
    presenter_ = std::move(presenter);
}

bool DesktopRewardedVideo::IsReady() const {
    return options_.hasVideo && presenter_ && options_.durationSeconds > 0.0f && !showing_;
}

void DesktopRewardedVideo::Show(ResultCallback onResult) {
    if (showing_) {
        Log::Warning("rewarded video: already showing");
        if (onResult) onResult(RewardedVideoResult::Failed);
        return;
    }
    if (!IsReady()) {
        Log::Debug("rewarded video: none ready");
        if (onResult) onResult(RewardedVideoResult::NotFound);
        return;
    }
    onResult_ = std::move(onResult);
    showing_ = true;
    // Reset before Begin, so a flag the presenter raises during that call survives until the next
    // Tick.
    skipRequested_ = failed_ = false;
    elapsed_ = 0.0f;
    if (!presenter_->Begin(options_.durationSeconds, *this)) {
        Log::Warning("rewarded video: overlay could not be shown");
        failed_ = true;
        Finish(RewardedVideoResult::Failed);
    }
}

void DesktopRewardedVideo::Tick(float unscaledDt) {
    if (!showing_) return;
    if (failed_) return Finish(RewardedVideoResult::Failed);
    if (skipRequested_) {
        // An early press is used up, not remembered: with the default 5 seconds, a press handled
        // at 4.9 does nothing later.
        skipRequested_ = false;
        if (SkipAllowed()) return Finish(RewardedVideoResult::Skipped);
        Log::Debug("rewarded video: skip pressed too early");
    }
    // A NaN, infinite or negative step would spoil the clock, so it adds no time.
    if (std::isfinite(unscaledDt) && unscaledDt > 0.0f) elapsed_ += unscaledDt;
    if (elapsed_ >= options_.durationSeconds) return Finish(RewardedVideoResult::Finished);
    presenter_->Tick(unscaledDt, elapsed_, SkipAllowed());
}

void DesktopRewardedVideo::Finish(RewardedVideoResult result) {
    // State is settled before the callback, so it may start the next video at once.
    showing_ = false;
    presenter_->End();
    // Moved out first because the callback may call Show, which stores a new callback in
    // onResult_.
    ResultCallback done = std::move(onResult_);
    onResult_ = nullptr;
    Log::Info(std::string("rewarded video: ") + ToString(result));
    if (done) done(result);
}

}  // namespace tv
