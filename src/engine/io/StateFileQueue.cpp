#include "engine/io/StateFileQueue.h"

#include <algorithm>

#include "engine/io/StateFile.h"

namespace tv {

StateFileQueue::StateFileQueue() : worker_([this] { Run(); }) {}

StateFileQueue::~StateFileQueue() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

uint64_t StateFileQueue::Enqueue(const std::filesystem::path& path, std::string text) {
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = ++issued_;
        auto same =
            std::find_if(queue_.begin(), queue_.end(), [&](const Request& r) { return r.path == path; });
        if (same != queue_.end()) {
            // Not begun yet: the newer text replaces it (keeping its earliest ticket, which
            // its write now answers for too) and goes to the back, so files saved together
            // land in the order they were saved: a kill between two writes never leaves a
            // file ahead of one it follows from (an order naming an area not yet painted).
            Request newer{path, std::move(text), same->ticket};
            queue_.erase(same);
            queue_.push_back(std::move(newer));
        } else {
            queue_.push_back({path, std::move(text), ticket});
        }
    }
    wake_.notify_one();
    return ticket;
}

void StateFileQueue::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

uint64_t StateFileQueue::written() const {
    std::lock_guard lock(mutex_);
    // Everything below the oldest ticket still waiting (or being written) is done.
    uint64_t oldest = issued_ + 1;
    if (writing_) oldest = std::min(oldest, inFlight_);
    for (const Request& r : queue_) oldest = std::min(oldest, r.ticket);
    return oldest - 1;
}

size_t StateFileQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (writing_ ? 1 : 0);
}

void StateFileQueue::Hold(bool on) {
    {
        std::lock_guard lock(mutex_);
        held_ = on;
    }
    wake_.notify_all();
}

std::vector<std::filesystem::path> StateFileQueue::queued() const {
    std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> paths;
    for (const Request& r : queue_) paths.push_back(r.path);
    return paths;
}

void StateFileQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && !held_); });
        if (queue_.empty()) {
            if (stop_) return;
            continue;
        }
        Request r = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        inFlight_ = r.ticket;
        lock.unlock();
        StateFile::Save(r.path, std::move(r.text));
        lock.lock();
        writing_ = false;
        inFlight_ = 0;
        done_.notify_all();
    }
}

}  // namespace tv
