#pragma once
#include <memory>
#include <vector>

namespace tv {

class AudioClip;

/// The level's own clips, scene values of the ball (bounces, health), the drawers (a
/// finished line), the colour pickups and the power-ups. The sound manager loads them
/// and provides them as an engine service (Engine::Get<LevelSounds>) while it lives;
/// the level's builders copy them into the objects' fields. Without a sound manager
/// there is none, and nothing would play them anyway.
struct LevelSounds {
    std::vector<std::shared_ptr<AudioClip>> reflectNormalSounds;
    std::vector<std::shared_ptr<AudioClip>> reflectSlowSounds;
    std::shared_ptr<AudioClip> healthAddSound;
    std::shared_ptr<AudioClip> drawnSound;
    std::shared_ptr<AudioClip> collectedSound;
    std::shared_ptr<AudioClip> timeSlowdownSound;
};

}  // namespace tv
