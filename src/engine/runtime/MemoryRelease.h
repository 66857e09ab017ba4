#pragma once
#include <cstddef>
#include <set>
#include <string>

#include "engine/core/System.h"

namespace tv {

class AsyncTextureLoader;

/// After a change of scene (the scene left is destroyed, the new one is active) the memory
/// the old scene used goes back to the system: pictures no scene holds, beyond a small
/// reserve of recent ones, are forgotten, then the allocator returns its free pages. Without
/// that, glibc keeps what a scene freed for as long as the program runs, and a phone's
/// memory killer counts it as ours.
/// A loading screen is passed through: the scene built behind it reuses what the scene before
/// freed (pages given back first would only be faulted in again), and the change to that
/// scene gives back the rest.
class MemoryRelease : public System {
public:
    /// Pictures nobody shows that are kept for a quick return, the most recently asked for:
    /// about the level path's thumbnails.
    static constexpr std::size_t kUnheldPictureBytes = 6u * 1024u * 1024u;

    explicit MemoryRelease(AsyncTextureLoader* pictures, std::size_t unheldPictureBytes = kUnheldPictureBytes)
        : pictures_(pictures), unheldPictureBytes_(unheldPictureBytes) {}

    void AfterSceneChange(Engine& engine) override;
    /// Changes into this scene give nothing back (a loading screen).
    void PassThrough(std::string sceneName) { passThrough_.insert(std::move(sceneName)); }
    /// Times it ran, and how long the latest and all runs took (tests, benchmarks).
    int releases() const { return releases_; }
    double lastSeconds() const { return lastSeconds_; }
    double totalSeconds() const { return totalSeconds_; }

    /// Hands the allocator's free pages back to the system; false where the allocator
    /// offers no way to (then nothing happens).
    static bool ReleaseFreeHeap();

private:
    AsyncTextureLoader* pictures_;
    std::size_t unheldPictureBytes_;
    std::set<std::string, std::less<>> passThrough_;
    int releases_ = 0;
    double lastSeconds_ = 0;
    double totalSeconds_ = 0;
};

}  // namespace tv
