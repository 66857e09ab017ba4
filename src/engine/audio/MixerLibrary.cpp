/*
 * Loads SDL_mixer at run time and fills a table of function pointers from it. Get makes the single
 * attempt and publishes the table only if every function was found, so callers need to check just
 * the returned pointer, not each entry. IfLoaded reads the same shared pointer without triggering
 * a load.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace tv {

namespace {
const MixerLibrary*& Loaded() {
    static const MixerLibrary* loaded = nullptr;
    return loaded;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // Tried once for the whole process and never unloaded (the mixer is process-wide).
    static const bool tried = [] {
        auto* lib = new MixerLibrary();
        if (lib->Load())
            Loaded() = lib;
        else
            delete lib;
        return true;
    }();
    (void)tried;
    return Loaded();
}

const MixerLibrary* MixerLibrary::IfLoaded() {
    return Loaded();
}

bool MixerLibrary::Load() {
    // The library the build was made against; it shares the SDL already loaded.
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, and building a string from null is undefined, hence the
        // fallback text.
        const char* why = dlerror();
        Log::Warning(std::string("audio: cannot load SDL_mixer (") + (why ? why : "unknown error") + ")");
        return false;
    }
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
        // decltype(fn) is a reference type, which has to be stripped before the untyped address
        // can be cast to the field's own pointer type. A missing name does not end the search, so
        // one run logs all of them.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        if (!fn) {
            Log::Warning(std::string("audio: SDL_mixer has no ") + name);
            ok = false;
        }
    };
    find(Init, "Mix_Init");
    find(Quit, "Mix_Quit");
    find(OpenAudioDevice, "Mix_OpenAudioDevice");
    find(CloseAudio, "Mix_CloseAudio");
    find(QueryFormat, "Mix_QuerySpec");
    find(AllocateChannels, "Mix_AllocateChannels");
    find(ReserveChannels, "Mix_ReserveChannels");
    find(GroupChannels, "Mix_GroupChannels");
    find(GroupAvailable, "Mix_GroupAvailable");
    find(HaltChannel, "Mix_HaltChannel");
    find(Volume, "Mix_Volume");
    find(PlayChannelTimed, "Mix_PlayChannelTimed");
    find(Playing, "Mix_Playing");
    find(Pause, "Mix_Pause");
    find(Resume, "Mix_Resume");
    find(GetChunk, "Mix_GetChunk");
    find(FreeChunk, "Mix_FreeChunk");
    find(LoadWAV_RW, "Mix_LoadWAV_RW");
    find(QuickLoad_RAW, "Mix_QuickLoad_RAW");
    return ok;
}

}  // namespace tv
