#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/AdShowResult.h"

namespace tv {

class NoVideoPanel;

/// The one place that talks to the rewarded-video ad service. Made once at start and
/// kept across scene loads, with its two notices: callers hand it a callback and learn
/// whether the video was watched to the end, skipped, failed or not there at all.
class Videos : public Behaviour {
public:
    static Ref<Videos> Instance;
    static constexpr const char* kTag = "Videos";
    /// The build settings naming the ad service's game ids (7 digits each).
    static constexpr const char* kAndroidGameIdSetting = "ads_game_id_android";
    static constexpr const char* kIosGameIdSetting = "ads_game_id_ios";

    Ref<NoVideoPanel> noVideoPanel;
    Ref<NoVideoPanel> vidSkippedPnl;

    /// Plays one rewarded video when one is ready and reports how it ended: with no
    /// video ready, `watched` gets NotFound before this returns. While a video asked
    /// for here is still showing, a further request is dropped (its caller's first
    /// request is the one that gets the answer). An error thrown by `watched` is caught.
    void ShowAdvertisement(std::function<void(AdShowResult)> watched);
    /// Opens the no-video panel; `closeAction` (may be empty) runs when it closes. Without
    /// a panel the action runs at once, so the caller is never left waiting.
    void ShowGenericNoVideo(std::function<void()> closeAction);
    /// The same with the video-skipped panel.
    void ShowGenericVideoSkipped(std::function<void()> closeAction);

    bool videoShowing() const { return showing_; }
    /// The game id the service was started with ("" when the build has none).
    const std::string& gameId() const { return gameId_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool showing_ = false;
    std::string gameId_;
};

}  // namespace tv
