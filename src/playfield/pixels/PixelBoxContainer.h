#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Marks a box that holds pixel squares; nothing reads its size at run time.
class PixelBoxContainer : public Behaviour {
public:
    float halfWidth = 0;
    float halfHeight = 0;
};

}  // namespace tv
