#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GooglePlayMy;

/// The score counter's way to the leaderboards. It exists once (a second one removes
/// itself) and lasts the whole run; the automatic hand-over of a new best score has no
/// effect in this game - the score goes to the board at sign-in.
class PlatformLeaderboardsHelper : public Behaviour {
public:
    static Ref<PlatformLeaderboardsHelper> Instance;
    Ref<GooglePlayMy> googlePlayMy;

    void SendScore(int bestScore);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
