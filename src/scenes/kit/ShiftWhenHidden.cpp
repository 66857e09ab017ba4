/*
 * Moves the target between its starting position, recorded once in Start, and a shifted one as the
 * watched objects go off and on.
 */
#include "scenes/kit/ShiftWhenHidden.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace tv {

void ShiftWhenHidden::Start() {
    if (RectTransform* t = target.get()) home_ = t->anchoredPosition();
}

void ShiftWhenHidden::LateUpdate() {
    RectTransform* t = target.get();
    if (!t) return;
    // An empty reference counts as hidden, and an empty list as all hidden.
    const bool allHidden = std::none_of(watched.begin(), watched.end(), [](const Ref<GameObject>& g) {
        return g && g->activeSelf();
    });
    if (allHidden == shifted_) return;
    shifted_ = allHidden;
    t->SetAnchoredPosition(allHidden ? home_ + shift : home_);
}

}  // namespace tv
