#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

/// Where the level posts short messages for the player ("All colors collected",
/// objective news). The panel that shows them belongs to the app's shell.
class LevelNotices : public Behaviour {
public:
    virtual void CreateNotif(const std::string& text) = 0;
};

}  // namespace tv
