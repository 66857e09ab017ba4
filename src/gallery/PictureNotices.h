#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

/// Where the download control tells the player that a download did not work out. The
/// scene that holds the control wires one in; without it the control only logs.
class PictureNotices : public Behaviour {
public:
    virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace tv
