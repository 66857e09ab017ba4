#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class LineRenderer;

/// A plain two-point line that follows a mouse drag.
class LineDrawer : public Behaviour {
public:
    Ref<LineRenderer> lr;
    Vec3 pointStarted, pointOfEnd;
    bool beingDrawn = false;
    std::array<Vec3, 2> positions{};

protected:
    void Update() override;
};

}  // namespace tv
