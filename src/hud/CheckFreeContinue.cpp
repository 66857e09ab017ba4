/*
 * Chooses between the two continue buttons, so that at most one is offered, and writes the
 * player's stock of free continues.
 */
#include "hud/CheckFreeContinue.h"

#include <string>

#include "engine/ui/Text.h"
#include "hud/PlayerPowerResources.h"
#include "session/PlaySession.h"

namespace tv {

void CheckFreeContinue::UpdateInstContinueText() {
    const PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    if (Text* t = freeContText.get()) t->SetText("+" + std::to_string(r ? r->freeContinues : 0));
}

void CheckFreeContinue::CheckContinueButtons() {
    UpdateInstContinueText();
    const PlaySession* ps = PlaySession::Instance.get();
    const bool mayContinue = ps && ps->usedContinues < 1 && ps->gameMode != ModeGame::bonusLevel;
    const PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    // With usedContinues at 0 and a continue in stock, free hides the video button; at 1 both
    // hide, as they do without a session.
    const bool free = mayContinue && r && r->HasContinues();
    if (GameObject* b = freeContinueButton.get()) b->SetActive(free);
    if (GameObject* b = vidContinueButton.get()) b->SetActive(mayContinue && !free);
}

}  // namespace tv
