/*
 * Drives the rating panel through animator triggers and reports its steps to analytics. Rate
 * closes the panel through Hide and then opens the store page.
 */
#include "shell/RatePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "services/GameAnalytics.h"
#include "session/ISoundPlayer.h"

namespace tv {

namespace {
void Report(Engine& engine, const std::string& name) {
    GameAnalytics::Attribution(engine, name, "Colorizer");
    GameAnalytics::Design(engine, name);
}
}  // namespace

void RatePanel::Show() {
    // Deactivate switched the parent off after the last closing, so it has to come back on here.
    if (GameObject* p = parentPanel.get()) p->SetActive(true);
    if (Animator* a = myAnimator.get()) a->SetTrigger("open");
    Report(engine(), "rate panel showed");
}

void RatePanel::Hide() {
    // Only starts the closing; the parent stays active until Deactivate.
    if (Animator* a = myAnimator.get()) a->SetTrigger("close");
    if (Animator* a = parentPanelAnimator.get()) a->SetTrigger("close");
    ISoundPlayer::Click(engine());
    Report(engine(), "rate cancelled");
}

void RatePanel::Rate() {
    Report(engine(), "rate pressed");
    ISoundPlayer::Click(engine());
    Hide();
    // Tested after Hide, so the panel closes even when there is no page to open.
    if (storeUrl.empty()) {
        Log::Warning("rate: no store page set in the build");
        return;
    }
    PlatformServices* ps = engine().Get<PlatformServices>();
    if (ps && ps->urls) ps->urls->OpenURL(storeUrl);
}

void RatePanel::Deactivate() {
    if (GameObject* p = parentPanel.get()) p->SetActive(false);
}

}  // namespace tv
