#include "services/Videos.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "session/NoVideoPanel.h"

namespace tv {

void Videos::ShowAdvertisement(std::function<void(AdShowResult)> callback) {
    PlatformServices* ps = engine().Get<PlatformServices>();
    if (!ps || !ps->rewardedVideo) {
        if (callback) callback(AdShowResult::NotFound);
        return;
    }
    Ref<Videos> self(this);
    ps->rewardedVideo->Show([self, cb = std::move(callback)](RewardedVideoResult r) {
        if (!self || !cb) return;
        cb(static_cast<AdShowResult>(static_cast<int>(r)));
    });
}

void Videos::ShowGenericNoVideo(std::function<void()> closeAction) {
    if (NoVideoPanel* panel = noVideoPanel.get()) {
        panel->Activate(std::move(closeAction));
        return;
    }
    if (closeAction) closeAction();
}

}  // namespace tv
