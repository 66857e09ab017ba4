#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    /// Bytes of the decoded pixels or of the texture made from them (0 until decoded).
    std::size_t bytes() const;

    std::filesystem::path file_;
    int maxSide_ = 0;
    std::uint64_t lastAsked_ = 0;  // the loader's request count at the latest Load of it
    Image image_;
    bool failed_ = false;
    std::atomic<bool> ready_{false};
    std::shared_ptr<Texture> texture_;
};

/// Decodes picture files on a couple of worker threads, so a scene that shows many large
/// images neither stalls its build nor the loading screen in front of it. A file and size
/// asked for again shares the decode while it is kept: always while someone holds it, and
/// afterwards until Trim lets it go (the runtime trims after a change of scene). The
/// workers stop (and are joined) when the loader goes, before the window and the renderer do.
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
    /// Requests waiting for a worker or being decoded now.
    std::size_t pending() const;

    /// Forgets decoded pictures nobody holds any more (neither the request nor its texture),
    /// the least recently asked for first, until those left unheld take at most `keepBytes`:
    /// a scene coming back finds its pictures, and pictures no longer shown (an outline once
    /// its picture is painted) go once newer ones need the room. Requests still decoding stay.
    void Trim(std::size_t keepBytes);
    /// Requests kept, and the bytes of the kept ones that nobody holds.
    std::size_t kept() const;
    std::size_t unheldBytes() const;

private:
    void Work();
    static void Decode(PendingTexture& p);

    static bool Unheld(const std::shared_ptr<PendingTexture>& p);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<PendingTexture>> queue_;
    std::map<std::string, std::shared_ptr<PendingTexture>> all_;
    std::uint64_t asked_ = 0;
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace tv
