#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/AdShowResult.h"

namespace tv {

class NoVidPnl;

/// Rewarded videos for the game scene, on the platform's rewarded-video service.
///
/// Still lacks: the host that survives scene loads, the pause while a video
/// plays and the video analytics events.
class Videos : public Behaviour {
public:
    Ref<NoVidPnl> vidSkippedPnl;
    Ref<NoVidPnl> noVideoPanel;

    void ShowAdvertisement(std::function<void(AdShowResult)> callback);
};

}  // namespace tv
