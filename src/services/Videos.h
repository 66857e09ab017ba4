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
};

}  // namespace tv
