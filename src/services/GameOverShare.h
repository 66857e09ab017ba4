#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/IShareAbleScreen.h"

namespace tv {

class ShareManager;

/// The game-over screen's side of a screen share; it has nothing to tidy up.
class GameOverShare : public Behaviour, public IShareAbleScreen {
public:
    Ref<ShareManager> shareManager;

    /// The share button's own reaction (its click sound); the share is bound separately.
    void ShareButton() {}
    void PrepareSceneForShare() override;
    void ReturnSceneToDefault() override;
};

}  // namespace tv
