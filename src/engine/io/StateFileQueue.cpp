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
            // Not begun yet: the newer text takes its turn (and keeps its earliest ticket,
            // which its write now answers for too).
            same->text = std::move(text);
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

void StateFileQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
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
