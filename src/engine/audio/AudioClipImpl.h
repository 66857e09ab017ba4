#pragma once
// Engine-internal: the mixer side of AudioClip. Only the audio module includes this.
#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tv {

struct AudioClip::Impl {
    Mix_Chunk* base = nullptr;
    int rate = 0;  // output rate the chunk was decoded for

    struct Variant {
        int key = 0;  // pitch in hundredths
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    std::vector<Variant> variants;
    uint64_t useClock = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Reset(); }

    void Reset();
    /// The chunk to play at `pitch` (clamped to 0.25..4, quantised to 0.01).
    Mix_Chunk* ForPitch(float pitch);
};

}  // namespace tv
