/*
 * Puts the rating card up and takes it down, reporting the steps to analytics. Accepting also goes
 * through Hide, so the card is dismissed before the store page opens.
 */
#include "colouring/view/RatePrompt.h"

#include "colouring/view/ColorizerPanelAnim.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "services/AnalyticsEvents.h"
#include "session/ISoundPlayer.h"

namespace tv {

void RatePrompt::Show() {
    if (GameObject* p = parentPanel.get()) p->SetActive(true);
    if (ColorizerPanelAnim* a = anim.get()) a->SetAnimAtionToOpen();
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::RatePanelShowed);
}

void RatePrompt::Hide() {
    ColorizerPanelAnim* a = anim.get();
    // The panel is switched off here only when no animator exists or it declines to close;
    // otherwise the closing animation is left to play on an active panel.
    if (!a || !a->SetAnimationToClose())
        if (GameObject* p = parentPanel.get()) p->SetActive(false);
    ISoundPlayer::Click(engine());
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::RateCancelled);
}

void RatePrompt::Rate() {
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::RatePressed);
    ISoundPlayer::Click(engine());
    Hide();
    PlatformServices* ps = engine().Get<PlatformServices>();
    if (ps && ps->urls && !storeLink.empty()) ps->urls->OpenURL(storeLink);
}

bool RatePrompt::shown() const {
    GameObject* p = parentPanel.get();
    return p && p->activeSelf();
}

}  // namespace tv
