#include "engine/runtime/MemoryRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/AsyncTextureLoader.h"

namespace tv {

void MemoryRelease::AfterSceneChange(Engine& engine) {
    if (passThrough_.count(engine.scenes().ActiveSceneName())) return;
    const auto start = std::chrono::steady_clock::now();
    ++releases_;
    if (pictures_) pictures_->Trim(unheldPictureBytes_);
    ReleaseFreeHeap();
    lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    totalSeconds_ += lastSeconds_;
}

bool MemoryRelease::ReleaseFreeHeap() {
#if defined(__GLIBC__)
    // Every arena, and the free pages in the middle of each heap, not only its top.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace tv
