#include "rewards/SpinPrizePnl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tv {

void SpinPrizePnl::Activate(const PowerResourcePrize& powerPrize) {
    if (Text* t = myText.get()) t->SetText(WonText(powerPrize));
    gameObject()->SetActive(true);
}

void SpinPrizePnl::Deactivate() {
    if (playCloseAnimation && playCloseAnimation()) return;
    Destroy(gameObject());
}

}  // namespace tv
