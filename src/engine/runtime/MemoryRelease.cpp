#include "engine/runtime/MemoryRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/runtime/AsyncTextureLoader.h"

namespace tv {

void MemoryRelease::AfterSceneChange(Engine&) {
    ++releases_;
    if (pictures_) pictures_->Trim(unheldPictureBytes_, unheldPictureScenes_);
    ReleaseFreeHeap();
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
