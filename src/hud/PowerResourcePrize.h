#pragma once
#include <string>

#include "hud/ResourceType.h"

namespace tv {

/// A grant of one kind of power resource, as the wheel and the picture gifts describe it.
struct PowerResourcePrize {
    ResourceType resourceType = ResourceType::ExtraLine;
    int count = 0;
    std::string description;
};

}  // namespace tv
