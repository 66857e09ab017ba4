#pragma once
#include <functional>

namespace tv {

/// How a rewarded video ended. Values match the game's own result codes.
enum class RewardedVideoResult { Finished = 0, Skipped = 1, Failed = 2, NotFound = 3 };

const char* ToString(RewardedVideoResult result);

/// A rewarded-video ad service: plays one video and says how it ended.
class IRewardedVideoService {
public:
    using ResultCallback = std::function<void(RewardedVideoResult)>;

    virtual ~IRewardedVideoService() = default;

    /// A video can be shown now.
    virtual bool IsReady() const = 0;

    /// Plays one video. `onResult` is called exactly once, on the main loop:
    /// before Show returns with NotFound when nothing is ready (and with Failed
    /// when a video is already showing), otherwise when the video closes.
    virtual void Show(ResultCallback onResult) = 0;

    /// A video is on screen.
    virtual bool IsShowing() const = 0;

    /// Advances a showing video; call once per frame with real time, since the
    /// game is normally paused (time scale 0) while a video plays.
    virtual void Tick(float unscaledDt) { (void)unscaledDt; }
};

}  // namespace tv
