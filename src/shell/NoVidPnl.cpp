/*
 * Opens and closes a panel through its animation, or by switching the object on and off when the
 * animation is missing or refuses. Close only starts the closing; the action runs from OnDisable.
 */
#include "shell/NoVidPnl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "session/ISoundPlayer.h"
#include "session/PanelAnimation.h"

namespace tv {

void NoVidPnl::Activate(std::function<void()> closeButtonAction) {
    if (closeButtonAction) closeActionEvent_ = std::move(closeButtonAction);
    open_ = true;
    PanelAnimation* anim = panelAnims.get();
    if (!anim || !anim->SetAnimAtionToOpen()) gameObject()->SetActive(true);
}

void NoVidPnl::Close() {
    if (!open_) return;
    ISoundPlayer::Click(engine());
    PanelAnimation* anim = panelAnims.get();
    if (!anim || !anim->SetAnimationToClose()) gameObject()->SetActive(false);
}

void NoVidPnl::OnDisable() {
    if (!open_) return;
    // Cleared before the action runs, so an action that opens the panel again leaves it marked
    // open.
    open_ = false;
    // Kept: a later opening without an action runs this one again.
    if (closeActionEvent_) {
        // The copy keeps running even if the action calls Activate and replaces the stored one.
        auto fn = closeActionEvent_;
        fn();
    }
}

}  // namespace tv
