#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tv {

/// Moves its object without moving its children: the object goes by an offset and every
/// direct child by the opposite, so they stay where they are on the screen.
class ParentPlaceChanger : public Behaviour {
public:
    ParentPlaceChanger() { SetWantsFrameCallbacks(false); }

    /// Moves, then calls `onColmplete`. Without a callback nothing moves (logged): the
    /// caller always waits for it.
    void ChangePlaceOfParent(Vec3 offset, const std::function<void()>& onColmplete);
};

}  // namespace tv
