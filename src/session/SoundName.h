#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

/// The named sound effects of the sound manager. Values are part of the game's data, keep them.
enum class SoundName : int32_t {
    StarEaten = 0,
    PixelStars = 1,
    SpikeDamage = 2,
    StartGame = 3,
    ColorAreaPainted = 4,
    TargetAchieved = 5,
    HealthUpgraded = 6,
    DropIndicSound = 7,
};

inline constexpr SoundName kAllSoundNames[] = {
    SoundName::StarEaten,      SoundName::PixelStars,       SoundName::SpikeDamage,
    SoundName::StartGame,      SoundName::ColorAreaPainted, SoundName::TargetAchieved,
    SoundName::HealthUpgraded, SoundName::DropIndicSound,
};

/// The member's name, as the logs write it.
std::string_view ToString(SoundName name);

}  // namespace tv
