#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

/// The kinds of power resource the player can hold. Values are the game's own codes.
enum class ResourceType : int32_t {
    ExtraLine = 0,
    Slowdown = 1,
    Upgrade = 2,
    FreeContinue = 3,
    FortuneWheelSpin = 4,
    FullProtection = 5,
    SideProtection = 6,
};

/// The member's name ("ExtraLine", ...), as data files spell it.
std::string_view ToString(ResourceType type);
/// Nothing for a name that is not a member.
std::optional<ResourceType> ParseResourceType(std::string_view name);

}  // namespace tv
