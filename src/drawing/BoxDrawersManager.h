#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class SpriteLineDrawer;

/// Chooses among several rectangle drawers: at a press while searching, the first drawer
/// that is not the current one and is not marked drawAllowed becomes current, and the
/// search stops until it is asked for again.
class BoxDrawersManager : public Behaviour {
public:
    std::vector<Ref<SpriteLineDrawer>> boxDrawers;
    Ref<SpriteLineDrawer> currentBoxDrawer;
    Ref<SpriteLineDrawer> prevBoxDrawer;
    bool drawerSearch = true;

    /// What a press does while searching (Update calls it on the pointer's press).
    void OnPress();
    void EnableDrawerSearch();
    void DisablePrevious(SpriteLineDrawer* drawer);

protected:
    void Update() override;
};

}  // namespace tv
