/*
 * Loads sounds through the mixer library and keeps resampled copies for playing at other pitches.
 * Loading first empties the clip, then needs an open mixer, whose output rate is stored for
 * Length. ForPitch returns the base chunk or a cached variant, made by Resample on first use, with
 * the least recently used one dropped when the cache is full. The clip owns the base and the
 * variants, so a chunk pointer it hands out lasts only until a reload or an eviction.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClipImpl.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace tv {
namespace {

constexpr int kOutChannels = 2;
// Samples are interleaved 16-bit values, so a stereo frame takes 4 bytes.
constexpr int kFrameBytes = kOutChannels * 2;

// Chunks exist only while the mixer is loaded, so everything below may use it.
const MixerLibrary& Mix() {
    return *MixerLibrary::IfLoaded();
}

// The output rate of the open mixer, 0 when it is closed (or was never loaded).
int MixerRate() {
    const MixerLibrary* mix = MixerLibrary::IfLoaded();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    return mix && mix->QueryFormat(&freq, &format, &channels) != 0 ? freq : 0;
}

bool IsPlayingAnywhere(const Mix_Chunk* chunk) {
    // Passing -1 asks for the number of channels without changing it.
    const int n = Mix().AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch) {
        // A stopped channel can still report its last chunk, so Playing has to be tested as well.
        if (Mix().Playing(ch) && Mix().GetChunk(ch) == chunk) return true;
    }
    return false;
}

// Linear-interpolation resampling: pitch p plays p times faster (and shorter).
Mix_Chunk* Resample(const Mix_Chunk* src, double pitch) {
    const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
    const int64_t inFrames = src->alen / kFrameBytes;
    if (inFrames < 2) return nullptr;
    // Stops at the last source frame: 5 frames at pitch 2 give 3, read at 0, 2 and 4; at pitch 0.5
    // they give 9.
    const auto outFrames = static_cast<int64_t>(std::floor(static_cast<double>(inFrames - 1) / pitch)) + 1;
    // Mix_FreeChunk releases the buffer with SDL_free, so it has to come from SDL's allocator.
    auto* out = static_cast<int16_t*>(SDL_malloc(static_cast<size_t>(outFrames) * kFrameBytes));
    if (!out) return nullptr;
    for (int64_t j = 0; j < outFrames; ++j) {
        const double pos = static_cast<double>(j) * pitch;
        const auto i0 = std::min<int64_t>(static_cast<int64_t>(pos), inFrames - 1);
        const int64_t i1 = std::min<int64_t>(i0 + 1, inFrames - 1);
        const double f = pos - static_cast<double>(i0);
        for (int c = 0; c < kOutChannels; ++c) {
            // The weights add up to 1, so the result stays between two 16-bit samples and the cast
            // cannot overflow.
            const double v = in[i0 * kOutChannels + c] * (1.0 - f) + in[i1 * kOutChannels + c] * f;
            out[j * kOutChannels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    Mix_Chunk* chunk =
        Mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * kFrameBytes));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // hand the buffer to the mixer so Mix_FreeChunk releases it
    return chunk;
}

}  // namespace

void AudioClip::Impl::Reset() {
    // Freeing a chunk also halts any channel still playing it.
    for (auto& v : variants) Mix().FreeChunk(v.chunk);
    variants.clear();
    if (base) Mix().FreeChunk(base);
    base = nullptr;
}

Mix_Chunk* AudioClip::Impl::ForPitch(float pitch) {
    if (!base) return nullptr;
    // Pitches are grouped in hundredths, which lets close values share a variant: 1.234 becomes
    // 123, and 10 is clamped to 400.
    const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (key == 100) return base;
    ++useClock;
    for (auto& v : variants) {
        if (v.key == key) {
            v.lastUse = useClock;
            return v.chunk;
        }
    }
    // Resampling uses the rounded key, not the raw pitch, so the variant suits every pitch that
    // maps to it.
    Mix_Chunk* chunk = Resample(base, key / 100.0);
    // On failure the sound plays at normal speed, and no variant has been evicted for it.
    if (!chunk) return base;
    if (static_cast<int>(variants.size()) >= AudioClip::kMaxVariants) {
        // Drop the least recently used variant, preferring one that is silent now.
        auto victim = variants.end();
        for (auto it = variants.begin(); it != variants.end(); ++it) {
            if (IsPlayingAnywhere(it->chunk)) continue;
            if (victim == variants.end() || it->lastUse < victim->lastUse) victim = it;
        }
        // Every variant is playing, so the oldest goes anyway and its channels stop.
        if (victim == variants.end()) {
            victim = std::min_element(variants.begin(), variants.end(),
                                      [](const Variant& a, const Variant& b) { return a.lastUse < b.lastUse; });
        }
        Mix().FreeChunk(victim->chunk);
        variants.erase(victim);
    }
    variants.push_back({key, chunk, useClock});
    return chunk;
}

AudioClip::AudioClip() : impl_(std::make_unique<Impl>()) {}
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->LoadFile(path);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(const void* data, size_t size, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->LoadMemory(data, size, std::move(name));
    return clip;
}

bool AudioClip::LoadFile(const std::string& path) {
    // Resetting first means a failed load leaves the clip empty instead of holding the old sound.
    impl_->Reset();
    name_ = std::filesystem::path(path).stem().string();
    impl_->rate = MixerRate();
    // This test must come before any use of Mix(), which dereferences the library without
    // checking.
    if (impl_->rate == 0) {
        Log::Debug("audio: device closed, clip " + path + " not loaded");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Warning("audio: cannot open " + path + ": " + SDL_GetError());
        return false;
    }
    // The 1 makes the mixer close rw, also when decoding fails.
    impl_->base = Mix().LoadWAV_RW(rw, 1);
    if (!impl_->base) Log::Warning("audio: cannot decode " + path + ": " + SDL_GetError());
    return impl_->base != nullptr;
}

bool AudioClip::LoadMemory(const void* data, size_t size, std::string name) {
    impl_->Reset();
    name_ = std::move(name);
    impl_->rate = MixerRate();
    if (impl_->rate == 0) {
        Log::Debug("audio: device closed, clip " + name_ + " not loaded");
        return false;
    }
    // SDL takes the size as an int, so anything above INT32_MAX is refused before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("audio: clip " + name_ + " has no data");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    impl_->base = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
    if (!impl_->base) Log::Warning("audio: cannot decode " + name_ + ": " + SDL_GetError());
    return impl_->base != nullptr;
}

bool AudioClip::IsLoaded() const { return impl_->base != nullptr; }

int64_t AudioClip::Frames() const { return impl_->base ? impl_->base->alen / kFrameBytes : 0; }

float AudioClip::Length() const {
    if (!impl_->base || impl_->rate <= 0) return 0.0f;
    // 66150 frames at 44100 per second last 1.5 s.
    return static_cast<float>(static_cast<double>(Frames()) / impl_->rate);
}

std::span<const int16_t> AudioClip::Samples() const {
    if (!impl_->base) return {};
    // A view into the clip's own buffer, valid until the next load or the clip's end. It counts
    // single samples, two per frame.
    return {reinterpret_cast<const int16_t*>(impl_->base->abuf), static_cast<size_t>(Frames() * kOutChannels)};
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widening to int lets -32768 have an absolute value; such a sample makes the peak slightly
    // more than 1.
    for (int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

int AudioClip::CachedVariants() const { return static_cast<int>(impl_->variants.size()); }

}  // namespace tv
