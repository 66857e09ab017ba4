#pragma once
// Private to the audio module.
#include <SDL_mixer.h>

namespace tv {

/// SDL_mixer, opened when an audio device is opened. The mixer brings its decoders
/// and synthesiser (FluidSynth with GLib, JACK, PulseAudio and a dozen codecs), which
/// a run that stays silent never needs, so the program does not link it; the
/// functions the audio module calls are looked up here instead.
class MixerLibrary {
public:
    /// Opens the library on first use; null (logged once) when it cannot be loaded.
    static const MixerLibrary* Get();
    /// The library if an earlier Get() opened it, else null (nothing is loaded).
    static const MixerLibrary* IfLoaded();

    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QueryFormat = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;

private:
    MixerLibrary() = default;
    bool Load();
};

}  // namespace tv
