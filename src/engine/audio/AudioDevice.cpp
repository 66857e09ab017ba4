/*
 * Hands out mixer channels and tracks what plays on them. The constructor opens the process-wide
 * mixer, and until that succeeds the playback calls return early because open_ is false. Both
 * kinds of player end in PlayOn, which picks the pitched chunk, starts it and stamps the channel
 * with a fresh serial. Handles carry that serial, so a later query or stop can tell its own sound
 * from one that has since taken the channel.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipImpl.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace tv {
namespace {

constexpr int kTotalChannels = AudioDevice::kOwnedChannels + AudioDevice::kTemporaryChannels;
constexpr int kTemporaryGroup = 1;

bool g_mixerInUse = false;

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes a negative level as a query and would change nothing.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

AudioDevice::AudioDevice(bool open) {
    std::minstd_rand engine{std::random_device{}()};
    // Set before the early returns, so RandomPitch works on a silent device as well. The lambda
    // must be mutable because it carries the generator state itself.
    random_ = [engine]() mutable { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); };
    if (!open) {
        Log::Info("audio: off, running silent");
        return;
    }

    if (g_mixerInUse) {
        Log::Warning("audio: a device is already open; this one stays silent");
        return;
    }
    mix_ = MixerLibrary::Get();
    if (!mix_) {
        Log::Warning("audio: no mixer library, running silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "), running silent");
        return;
    }
    // OGG support is loaded on demand by the mixer; without it OGG clips fail to load.
    if ((mix_->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Debug("audio: no OGG decoder available");
    // Fixed output format (no changes allowed): clips decode straight into it, so clip
    // lengths and pitch resampling work on a known layout.
    if (mix_->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("audio: cannot open the audio device (") + SDL_GetError() +
                     "), running silent");
        // Undoes the two earlier steps in reverse order; the destructor skips this device, as
        // ownsMixer_ is still false.
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->AllocateChannels(kTotalChannels);
    // Reserving keeps channels 0 to 15 out of the mixer's own choice of a free channel; the group
    // then covers 16 to 47, the only ones PlayTemporary searches.
    mix_->ReserveChannels(kOwnedChannels);
    mix_->GroupChannels(kOwnedChannels, kTotalChannels - 1, kTemporaryGroup);
    // The tables get their size only here, so every access has to come after a check of open_.
    claimed_.assign(kOwnedChannels, false);
    serials_.assign(kTotalChannels, 0);
    playing_.assign(kTotalChannels, nullptr);
    open_ = true;
    ownsMixer_ = true;
    g_mixerInUse = true;
}

AudioDevice::~AudioDevice() {
    // A silent device must not shut down the mixer that another device has open.
    if (!ownsMixer_) return;
    // Halting comes first, so that no channel is still reading a clip when its reference is
    // dropped.
    mix_->HaltChannel(-1);
    playing_.clear();
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerInUse = false;
}

// Takes the lowest free owned channel. The -1 for failure may be passed on to the other channel
// methods, which ignore negative channels.
int AudioDevice::ClaimChannel() {
    if (!open_) return -1;
    for (int ch = 0; ch < kOwnedChannels; ++ch) {
        if (!claimed_[static_cast<size_t>(ch)]) {
            claimed_[static_cast<size_t>(ch)] = true;
            return ch;
        }
    }
    Log::Warning("audio: every owned channel is taken; a player stays silent");
    return -1;
}

void AudioDevice::ReleaseChannel(int channel) {
    // The range check also keeps -1 from reaching the mixer, where it means every channel.
    if (!open_ || channel < 0 || channel >= kOwnedChannels) return;
    mix_->HaltChannel(channel);
    playing_[static_cast<size_t>(channel)].reset();
    claimed_[static_cast<size_t>(channel)] = false;
}

void AudioDevice::SetChannelVolume(int channel, float volume) {
    if (open_ && channel >= 0) mix_->Volume(channel, ToMixVolume(volume));
}

SoundHandle AudioDevice::PlayOn(int channel, std::shared_ptr<AudioClip> clip, float volume, float pitch,
                                bool loop) {
    if (!open_ || channel < 0 || !clip || !clip->IsLoaded()) return {};
    Mix_Chunk* chunk = clip->impl_->ForPitch(pitch);
    if (!chunk) return {};
    // Volume first: the channel must never be heard at its previous sound's level.
    mix_->Volume(channel, ToMixVolume(volume));
    // Loop count -1 repeats until halted and 0 plays once; the last -1 sets no time limit. A sound
    // already on the channel is cut by this call.
    if (mix_->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Debug(std::string("audio: cannot play ") + clip->Name() + ": " + SDL_GetError());
        return {};
    }
    const auto idx = static_cast<size_t>(channel);
    serials_[idx] = nextSerial_++;
    recent_.push_back(clip->Name());
    if (recent_.size() > kRecentStarts) recent_.pop_front();
    // Replaced only after the new sound has started, so the previous clip stays referenced for as
    // long as the channel could be reading it.
    playing_[idx] = std::move(clip);
    // A frame is 4 bytes (two 16-bit samples), so a second takes 176400 bytes and a chunk of 88200
    // lasts 0.5 s. The chunk is already resampled, so pitch is included.
    const float seconds = static_cast<float>(static_cast<double>(chunk->alen) / (4.0 * kSampleRate));
    return {channel, serials_[idx], seconds};
}

SoundHandle AudioDevice::PlayTemporary(std::shared_ptr<AudioClip> clip, float volume, float pitch) {
    if (!open_ || !clip || !clip->IsLoaded()) return {};
    int channel = mix_->GroupAvailable(kTemporaryGroup);
    if (channel < 0) {
        // All temporary players are busy: the sound that started first gives way. Serials
        // order the starts exactly (the mixer's own start times have millisecond ties).
        for (int ch = kOwnedChannels; ch < kTotalChannels; ++ch) {
            // The first pass only seeds the choice. With serials 7, 5 and 9 on channels 16, 17 and
            // 18, channel 17 is picked.
            if (channel < 0 || serials_[static_cast<size_t>(ch)] < serials_[static_cast<size_t>(channel)]) channel = ch;
        }
        mix_->HaltChannel(channel);
    }
    return PlayOn(channel, std::move(clip), volume, pitch, false);
}

SoundHandle AudioDevice::PlayTemporary(std::shared_ptr<AudioClip> clip, float volume, float pitchLow,
                                       float pitchHigh) {
    return PlayTemporary(std::move(clip), volume, RandomPitch(pitchLow, pitchHigh));
}

bool AudioDevice::IsPlaying(const SoundHandle& sound) const {
    if (!open_ || sound.channel < 0 || sound.channel >= kTotalChannels) return false;
    // A handle with serial 5 reads as finished once its channel has been restarted with serial 9.
    // A paused sound still counts as playing.
    return serials_[static_cast<size_t>(sound.channel)] == sound.serial && mix_->Playing(sound.channel) != 0;
}

void AudioDevice::Stop(const SoundHandle& sound) {
    // Without this check an old handle would cut whatever sound has since taken over its channel.
    if (!IsPlaying(sound)) return;
    mix_->HaltChannel(sound.channel);
    playing_[static_cast<size_t>(sound.channel)].reset();  // a stopped clip need not stay loaded
}

void AudioDevice::StopAll() {
    if (open_) mix_->HaltChannel(-1);
}

void AudioDevice::PauseAll() {
    if (open_) mix_->Pause(-1);
}

void AudioDevice::ResumeAll() {
    if (open_) mix_->Resume(-1);
}

int AudioDevice::PlayingCount() const {
    return open_ ? mix_->Playing(-1) : 0;
}

float AudioDevice::RandomPitch(float low, float high) {
    if (high < low) std::swap(low, high);
    // Bounds 0.9 and 1.1 with a draw of 0.25 give 0.95; equal bounds always give that pitch.
    return low + (high - low) * random_();
}

void AudioDevice::SetRandomSource(std::function<float()> uniform01) {
    // An empty function is ignored, since RandomPitch calls the source without checking it.
    if (uniform01) random_ = std::move(uniform01);
}

}  // namespace tv
