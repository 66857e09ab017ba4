#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Window.h"

namespace tv {

class Texture;

/// A picture file being decoded away from the main loop. The decode (and a shrink to
/// the asked size) runs on a worker; the texture is made on the main thread, by the
/// first Take once the pixels are there.
class PendingTexture {
public:
    /// Decoded, or given up on (a missing or broken file).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    bool failed() const { return ready() && failed_; }
    /// The texture once ready (made at the first call), else null. Main thread only.
    std::shared_ptr<Texture> Take();

private:
    friend class AsyncTextureLoader;
    std::filesystem::path file_;
    int maxSide_ = 0;
    Image image_;
    bool failed_ = false;
    std::atomic<bool> ready_{false};
    std::shared_ptr<Texture> texture_;
};

/// Decodes picture files on a couple of worker threads, so a scene that shows many large
/// images neither stalls its build nor the loading screen in front of it. Each file and
/// size is decoded once per run; later requests share the result. The workers stop (and
/// are joined) when the loader goes, before the window and the renderer do.
class AsyncTextureLoader {
public:
    explicit AsyncTextureLoader(int threads = 2);
    ~AsyncTextureLoader();
    AsyncTextureLoader(const AsyncTextureLoader&) = delete;
    AsyncTextureLoader& operator=(const AsyncTextureLoader&) = delete;

    /// The file's pixels, shrunk by a whole factor until neither side exceeds `maxSide`
    /// (0: full size).
    std::shared_ptr<PendingTexture> Load(const std::filesystem::path& file, int maxSide = 0);

    /// Blocks until every request so far is decoded (tests, benchmarks).
    void WaitAll();

private:
    void Work();
    static void Decode(PendingTexture& p);

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<PendingTexture>> queue_;
    std::map<std::string, std::shared_ptr<PendingTexture>> all_;
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace tv
