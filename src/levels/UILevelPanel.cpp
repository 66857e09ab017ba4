/*
 * Reads how many pictures are unlocked, then locks or unlocks each button by its position in the
 * list, and opens a picture's detail view on request. Buttons and pictures are separate lists
 * matched by index.
 */
#include "levels/UILevelPanel.h"

#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "levels/LevelSelectionManager.h"
#include "levels/UILevelButton.h"
#include "levels/UILevelDetail.h"

namespace tv {

void UILevelPanel::Start() {
    // The current value is passed along to the read; without a settings store it is kept as it is.
    if (SettingsStore* store = engine().Get<SettingsStore>())
        lastUnlockedLevel = LevelSelectionManager::ReadLastUnlocked(*store, lastUnlockedLevel);
    // The shared colours must be set before the loop below, because SetLocked and SetUnlocked copy
    // them into the buttons.
    UILevelButton::SetActiveBtnColor(activeBtnColor);
    UILevelButton::SetInactiveBtnColor(inactiveBtnColor);
    UILevelButton::SetInactiveTextColor(inactiveTextColor);
    UILevelButton::SetActiveTextColor(activeTextColor);
    UILevelButton::SetInactiveOutlineColor(inactiveOutlineColor);
    UILevelButton::SetActiveOutlineColor(activeOutlineColor);
    for (size_t a = 0; a < levelButtons.size(); ++a)
        if (UILevelButton* b = levelButtons[a].get()) {
            if (LevelSelectionManager::IsLocked(static_cast<int>(a), lastUnlockedLevel))
                b->SetLocked();
            else
                b->SetUnlocked();
        }
}

void UILevelPanel::OpenPanel(int index) {
    if (index < 0 || index >= static_cast<int>(colorizers.size())) return;
    if (UILevelDetail* d = uiLevelDetail.get()) d->OpenTheLevel(colorizers[static_cast<size_t>(index)]);
}

}  // namespace tv
