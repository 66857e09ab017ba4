#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

/// A plain image of a colouring view that is never painted (the outline, decorations):
/// the name of its image file, without extension.
class NameTag : public Behaviour {
public:
    NameTag() { SetWantsFrameCallbacks(false); }
    std::string fileName;
};

}  // namespace tv
