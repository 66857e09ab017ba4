/*
 * Starts the current level by itself, once, after the path has been idle for the delay.
 */
#include "levels/AutoplayPath.h"

#include "engine/core/Time.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionScene.h"

namespace tv {

void AutoplayPath::Update() {
    LevelSelectionScene* p = path.get();
    if (done_ || !p || p->unlocking()) return;
    // Unscaled time counts only while nothing is unlocking. If no button is current, the search
    // repeats next frame.
    waited_ += time().unscaledDeltaTime;
    if (waited_ < delay) return;
    for (const auto& b : p->levelButtonsLSList)
        if (b && b->IsCurrentLevel()) {
            done_ = true;
            p->LoadGameScene(b.get());
            return;
        }
}

}  // namespace tv
