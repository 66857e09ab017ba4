#include "hud/PowerupsManager.h"

#include "hud/PlayerPowerResources.h"

namespace tv {

void PowerupsManager::UpdateExtraLinesText() {
    if (PlayerPowerResources* r = PlayerPowerResources::Instance.get()) extraLinesShown = r->extraLines;
}

}  // namespace tv
