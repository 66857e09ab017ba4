#include "shell/EscapeKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace tv {

void EscapeKey::Update() {
    Input* input = engine().Get<Input>();
    if (!input || !onEscape || !input->GetKeyDown(KeyCode::Escape)) return;
    // A rewarded video holds the screen as a phone's ad does: its caller waits for the
    // result, so the scene under it must not go away.
    const PlatformServices* ps = engine().Get<PlatformServices>();
    if (ps && ps->rewardedVideo && ps->rewardedVideo->IsShowing()) return;
    onEscape();
}

bool EscapeKey::WouldTakeATap(const Engine& engine, const Button& button) {
    if (!button.gameObject()->activeInHierarchy() || !button.IsInteractable()) return false;
    const EventSystem* events = engine.Get<EventSystem>();
    return events && events->TapWouldReach(*button.gameObject());
}

}  // namespace tv
