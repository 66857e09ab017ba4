#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/AdShowResult.h"

namespace tv {

class NoVideoPanel;

/// Rewarded videos for the game scene, on the platform's rewarded-video service.
class Videos : public Behaviour {
public:
    Ref<NoVideoPanel> vidSkippedPnl;
    Ref<NoVideoPanel> noVideoPanel;

    void ShowAdvertisement(std::function<void(AdShowResult)> callback);
    /// Opens the no-video panel; `closeAction` (may be empty) runs when it closes. Without
    /// a panel the action runs at once, so the caller is never left waiting.
    void ShowGenericNoVideo(std::function<void()> closeAction);
};

}  // namespace tv
