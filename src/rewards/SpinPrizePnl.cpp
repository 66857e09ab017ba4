/*
 * Shows a won prize as text and icon, and closes the panel by animation or by destroying it.
 */
#include "rewards/SpinPrizePnl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

void SpinPrizePnl::Activate(const PowerResourcePrize& powerPrize) {
    if (Text* t = myText.get()) t->SetText(WonText(powerPrize));
    if (UIImage* icon = myIcon.get()) {
        const auto it = icons.find(powerPrize.resourceType);
        icon->SetSprite(it != icons.end() ? it->second : nullptr);
        icon->gameObject()->SetActive(it != icons.end());
    }
    // Switched on last, so the text and icon are already in place when the panel appears.
    gameObject()->SetActive(true);
}

void SpinPrizePnl::Deactivate() {
    if (playCloseAnimation && playCloseAnimation()) return;
    Destroy(gameObject());
}

}  // namespace tv
