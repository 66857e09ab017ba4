/*
 * Turns a sound's enum value into its name for logs; the returned views point at string literals,
 * so they stay valid for the whole run.
 */
#include "session/SoundName.h"

namespace tv {

std::string_view ToString(SoundName name) {
    switch (name) {
        case SoundName::StarEaten:
            return "StarEaten";
        case SoundName::PixelStars:
            return "PixelStars";
        case SoundName::SpikeDamage:
            return "SpikeDamage";
        case SoundName::StartGame:
            return "StartGame";
        case SoundName::ColorAreaPainted:
            return "ColorAreaPainted";
        case SoundName::TargetAchieved:
            return "TargetAchieved";
        case SoundName::HealthUpgraded:
            return "HealthUpgraded";
        case SoundName::DropIndicSound:
            return "DropIndicSound";
    }
    // Reached only by a number outside the enum, such as 8 cast to SoundName.
    return "StarEaten";
}

}  // namespace tv
