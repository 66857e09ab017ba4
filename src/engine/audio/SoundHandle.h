#pragma once
#include <cstdint>

namespace tv {

/// Names one sound started on a temporary player. It stays a valid name after the sound
/// ends: the device then simply reports it as not playing, even when the player has
/// been reused for another sound.
struct SoundHandle {
    int channel = -1;
    uint64_t serial = 0;
    /// Length of this playback in seconds (after pitch); 0 when nothing was played.
    float seconds = 0;

    bool Started() const { return channel >= 0; }
};

}  // namespace tv
