#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

/// The panel the level opens when a rewarded video was skipped or none was found;
/// `closeAction` runs once when the player closes it. The panel itself belongs to the
/// app's shell.
class NoVideoPanel : public Behaviour {
public:
    virtual void Activate(std::function<void()> closeAction) = 0;
};

}  // namespace tv
