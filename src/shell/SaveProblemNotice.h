#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class NotificationsPanel;

/// Tells the player, once for every spell of failed saves (a full disk, a file the game may
/// not write), that progress cannot be saved right now. The saves themselves go on being
/// retried by the runtime; this only shows the notice, in the scene's notifications panel.
class SaveProblemNotice : public Behaviour {
public:
    static constexpr const char* kText = "Progress can't be saved right now";

    Ref<NotificationsPanel> panel;

protected:
    void Update() override;
};

}  // namespace tv
