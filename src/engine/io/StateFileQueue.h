#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tv {

/// State-file saves taken off the caller's thread, for saves made often (after every
/// move of the player) that must never stall a frame. Enqueue hands the text over and
/// returns at once; one worker writes it through StateFile::Save (atomically, with its
/// retries and save reports). Writes happen in the order they were queued; a file queued
/// again before its write began is written once, with the newest text, in the newest
/// request's place. Each request gets a ticket: once `written()` reaches it, that text (or
/// a newer one of the same file) is on disk, or its failure was reported.
class StateFileQueue {
public:
    StateFileQueue();
    /// Writes everything still queued, then stops the worker.
    ~StateFileQueue();
    StateFileQueue(const StateFileQueue&) = delete;
    StateFileQueue& operator=(const StateFileQueue&) = delete;

    uint64_t Enqueue(const std::filesystem::path& path, std::string text);
    /// Waits until everything queued so far has been written.
    void Flush();
    /// The highest ticket whose write (and every earlier one) is done.
    uint64_t written() const;
    /// Requests waiting or being written.
    size_t pending() const;
    /// Holds the worker before its next write (and lets it go again): what is queued
    /// meanwhile stays in line, as it stands, for a look with `queued()`.
    void Hold(bool on);
    /// The files waiting, in the order they will be written.
    std::vector<std::filesystem::path> queued() const;

private:
    struct Request {
        std::filesystem::path path;
        std::string text;
        uint64_t ticket = 0;  // the earliest request this write answers for
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Request> queue_;
    bool held_ = false;
    uint64_t issued_ = 0;
    uint64_t inFlight_ = 0;  // ticket being written, 0 for none
    bool writing_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace tv
