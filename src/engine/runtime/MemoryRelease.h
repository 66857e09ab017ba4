#pragma once
#include <cstddef>

#include "engine/core/System.h"

namespace tv {

class AsyncTextureLoader;

/// After every change of scene (the scene left is destroyed, the new one is active, the
/// loading screen still in front when there is one) the memory the old scene used goes back
/// to the system: pictures no scene holds beyond a small reserve are forgotten, then the
/// allocator returns its free pages. Without that, glibc keeps the heap a large picture once
/// needed for as long as the program runs, and a phone's memory killer sees it all as ours.
class MemoryRelease : public System {
public:
    /// Pictures nobody shows are kept for a quick return while they were asked for within
    /// the last few changes of scene (a level and its replays, the colouring scene and back
    /// to the path) and while they take no more than this: about the level path's thumbnails.
    static constexpr std::size_t kUnheldPictureBytes = 8u * 1024u * 1024u;
    static constexpr int kUnheldPictureScenes = 16;

    explicit MemoryRelease(AsyncTextureLoader* pictures, std::size_t unheldPictureBytes = kUnheldPictureBytes,
                           int unheldPictureScenes = kUnheldPictureScenes)
        : pictures_(pictures),
          unheldPictureBytes_(unheldPictureBytes),
          unheldPictureScenes_(unheldPictureScenes) {}

    void AfterSceneChange(Engine& engine) override;
    /// Times it ran (tests).
    int releases() const { return releases_; }

    /// Hands the allocator's free pages back to the system; false where the allocator
    /// offers no way to (then nothing happens).
    static bool ReleaseFreeHeap();

private:
    AsyncTextureLoader* pictures_;
    std::size_t unheldPictureBytes_;
    int unheldPictureScenes_;
    int releases_ = 0;
};

}  // namespace tv
