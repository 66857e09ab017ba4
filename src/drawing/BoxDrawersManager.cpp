/*
 * Moves the role of current drawer to another candidate on a press; a press that finds none leaves
 * the search on, so the next press tries again.
 */
#include "drawing/BoxDrawersManager.h"

#include "drawing/SpriteLineDrawer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tv {

void BoxDrawersManager::Update() {
    Input* in = engine().Get<Input>();
    if (in && in->GetPointerDown()) OnPress();
}

void BoxDrawersManager::OnPress() {
    if (!drawerSearch) return;
    for (const Ref<SpriteLineDrawer>& d : boxDrawers) {
        SpriteLineDrawer* drawer = d.get();
        if (!drawer || drawer == currentBoxDrawer.get() || drawer->drawAllowed) continue;
        prevBoxDrawer = currentBoxDrawer;
        currentBoxDrawer = drawer;
        drawerSearch = false;
        return;
    }
}

void BoxDrawersManager::EnableDrawerSearch() {
    prevBoxDrawer = currentBoxDrawer;
    drawerSearch = true;
}

// Destroys the box of the drawer remembered in prevBoxDrawer, not that of the argument, which only
// becomes the current one.
void BoxDrawersManager::DisablePrevious(SpriteLineDrawer* drawer) {
    if (SpriteLineDrawer* p = prevBoxDrawer.get()) p->DestroyBox();
    currentBoxDrawer = drawer;
}

}  // namespace tv
