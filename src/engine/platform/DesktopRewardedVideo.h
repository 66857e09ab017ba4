#pragma once
#include <memory>

#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/IVideoPresenter.h"

namespace tv {

struct DesktopVideoOptions {
    bool hasVideo = false;         // false: never ready, Show reports NotFound
    float durationSeconds = 15.0f;  // length of the clip
    float skipAfterSeconds = 5.0f;  // skip is honoured from this point on
};

/// Desktop rewarded video: times a generated clip shown by a presenter.
/// Watched to the end -> Finished; skipped once allowed -> Skipped; the presenter
/// failing -> Failed; no video or no presenter -> NotFound.
class DesktopRewardedVideo final : public IRewardedVideoService, private IVideoPresenter::Listener {
public:
    explicit DesktopRewardedVideo(DesktopVideoOptions options = {},
                                  std::unique_ptr<IVideoPresenter> presenter = nullptr);
    /// A video still showing is taken down; its callback is dropped, not called.
    ~DesktopRewardedVideo() override;

    /// The overlay usually exists only once the UI is up. Ignored while showing.
    void SetPresenter(std::unique_ptr<IVideoPresenter> presenter);

    bool IsReady() const override;
    void Show(ResultCallback onResult) override;
    bool IsShowing() const override { return showing_; }
    void Tick(float unscaledDt) override;

    float Elapsed() const { return elapsed_; }
    bool SkipAllowed() const { return showing_ && elapsed_ >= options_.skipAfterSeconds; }

private:
    void OnSkipPressed() override { skipRequested_ = true; }
    void OnPresenterFailed() override { failed_ = true; }
    void Finish(RewardedVideoResult result);

    DesktopVideoOptions options_;
    std::unique_ptr<IVideoPresenter> presenter_;
    ResultCallback onResult_;
    bool showing_ = false;
    bool skipRequested_ = false;
    bool failed_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace tv
