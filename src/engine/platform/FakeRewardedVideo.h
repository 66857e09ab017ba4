#pragma once
#include "engine/platform/IRewardedVideoService.h"

namespace tv {

/// Scriptable rewarded video for tests. With `immediate` the scripted result is
/// delivered inside Show; otherwise the video "plays" until CompleteNow.
class FakeRewardedVideo final : public IRewardedVideoService {
public:
    bool ready = true;
    bool immediate = true;
    RewardedVideoResult nextResult = RewardedVideoResult::Finished;
    int showCount = 0;

    bool IsReady() const override { return ready && !onResult_; }
    void Show(ResultCallback onResult) override;
    bool IsShowing() const override { return static_cast<bool>(onResult_); }

    /// Ends the showing video with `nextResult`; false when none is showing.
    bool CompleteNow();
    bool CompleteNow(RewardedVideoResult result);

private:
    ResultCallback onResult_;
};

}  // namespace tv
