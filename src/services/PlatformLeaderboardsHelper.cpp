/*
 * Keeps one helper object alive across scenes and publishes it through Instance; SendScore does
 * nothing.
 */
#include "services/PlatformLeaderboardsHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tv {

Ref<PlatformLeaderboardsHelper> PlatformLeaderboardsHelper::Instance;

void PlatformLeaderboardsHelper::Awake() {
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

// A duplicate destroyed by Awake also comes through here, so Instance is cleared only by its
// owner.
void PlatformLeaderboardsHelper::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void PlatformLeaderboardsHelper::SendScore(int) {}

}  // namespace tv
