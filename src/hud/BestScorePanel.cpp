/*
 * Shows the new best score and holds the game frozen until the panel closes. Activate fills the
 * panel and switches it on, and the opening's end event freezes the game. The close button sets
 * the animator's bool, and the closing's end event runs ClosePanel, which hides the panel and
 * unfreezes.
 */
#include "hud/BestScorePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

void BestScorePanel::Awake() {
    Bind();
}

void BestScorePanel::Bind() {
    Animator* a = myAnimator.get();
    // bound_ is set only once an animator exists, so an early call can be repeated later without
    // binding the events twice.
    if (bound_ || !a) return;
    bound_ = true;
    Ref<BestScorePanel> self(this);
    a->BindEvent("OpenAnimFinished", [self] {
        if (self) self->OpenAnimFinished();
    });
    a->BindEvent("ClosePanel", [self] {
        if (self) self->ClosePanel();
    });
}

void BestScorePanel::Activate(int best, int oldBest) {
    // Covers an Activate that comes before Awake.
    Bind();
    if (Text* t = bestScoreTxt.get()) t->SetText(std::to_string(best));
    if (countUp) countUp(best, oldBest);
    if (Animator* a = myAnimator.get()) {
        a->SetEnabled(true);
        // Clears the bool left set by the previous closing.
        a->SetBool("close", false);
    }
    if (platformButtons) platformButtons(googlePlayButton.get(), gameCenterButton.get());
    gameObject()->SetActive(true);
}

void BestScorePanel::OpenAnimFinished() {
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->FreezeGame(false);
}

void BestScorePanel::ClosePanelButton() {
    Animator* a = myAnimator.get();
    if (a && a->enabled() && gameObject()->activeInHierarchy())
        a->SetBool("close", true);
    else
        ClosePanel();  // nothing animates it away
    ISoundPlayer::Click(engine());
}

void BestScorePanel::ClosePanel() {
    gameObject()->SetActive(false);
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->UnfreezeGame();
}

void BestScorePanel::Share() {
    ISoundPlayer::Click(engine());
    if (shareScreen) shareScreen();
}

}  // namespace tv
