/*
 * Keeps at most one pending callback, whose presence alone means a video is showing; Show either
 * answers at once or stores it for CompleteNow.
 */
#include "engine/platform/FakeRewardedVideo.h"

namespace tv {

void FakeRewardedVideo::Show(ResultCallback onResult) {
    ++showCount;
    if (!onResult) onResult = [](RewardedVideoResult) {};
    if (onResult_) return onResult(RewardedVideoResult::Failed);
    if (!ready) return onResult(RewardedVideoResult::NotFound);
    if (immediate) return onResult(nextResult);
    onResult_ = std::move(onResult);
}

bool FakeRewardedVideo::CompleteNow() { return CompleteNow(nextResult); }

bool FakeRewardedVideo::CompleteNow(RewardedVideoResult result) {
    if (!onResult_) return false;
    // Emptied before the call, so the callback can itself start the next Show.
    ResultCallback done = std::move(onResult_);
    onResult_ = nullptr;
    done(result);
    return true;
}

}  // namespace tv
