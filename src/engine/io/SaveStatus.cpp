/*
 * Tracks failing saves in a mutex-guarded map keyed by owner and name, beside a flag for one
 * pending notice. Failed adds entries, Saved and Forget remove them, and RetryNow runs the
 * callbacks they hold. The flag rises when the map stops being empty and drops when it empties or
 * TakeNotice reads it, so a second item failing in the same spell raises no new notice.
 */
#include "engine/io/SaveStatus.h"

#include "engine/core/Log.h"

namespace tv {

SaveStatus& SaveStatus::Global() {
    static SaveStatus status;
    return status;
}

void SaveStatus::Failed(const void* owner, const std::string& what, const std::string& reason,
                        std::function<bool()> retry) {
    bool first = false;
    // Read before retry is moved into the map, because the log line below still needs the answer.
    const bool retried = static_cast<bool>(retry);
    {
        std::lock_guard lock(mutex_);
        if (failing_.empty()) noticePending_ = true;
        auto [it, added] = failing_.try_emplace(Key{owner, what});
        first = added;
        it->second.what = what;
        // A repeated report without a retry keeps the callback already held.
        if (retry || added) it->second.retry = std::move(retry);
    }
    // Once per item and spell: a disk that stays full must not flood the log.
    if (first)
        Log::Error("Cannot save " + what + ": " + reason + (retried ? "; kept in memory, trying again" : ""));
    else
        Log::Debug("Still cannot save " + what + ": " + reason);
}

void SaveStatus::Saved(const void* owner, const std::string& what) {
    bool was = false;
    {
        std::lock_guard lock(mutex_);
        // Erasing an absent key gives 0, so a save that never failed logs nothing, nor does the
        // second report when a retry has already called Saved itself.
        was = failing_.erase(Key{owner, what}) > 0;
        if (failing_.empty()) noticePending_ = false;
    }
    if (was) Log::Info("Saved " + what + " again");
}

void SaveStatus::Forget(const void* owner) {
    std::lock_guard lock(mutex_);
    for (auto it = failing_.begin(); it != failing_.end();)
        it = it->first.first == owner ? failing_.erase(it) : ++it;
    if (failing_.empty()) noticePending_ = false;
}

size_t SaveStatus::RetryNow() {
    // Holds copies of the callbacks, so entries may be replaced or erased while they run.
    std::vector<std::pair<Key, std::function<bool()>>> work;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, item] : failing_)
            if (item.retry) work.emplace_back(key, item.retry);
    }
    // Outside the lock: a retry reports back through Failed and Saved.
    for (auto& [key, retry] : work)
        if (retry()) Saved(key.first, key.second);
    // Counted afresh, including items that have no retry: of three items, two retried with
    // success, this returns 1 if nothing else changed.
    std::lock_guard lock(mutex_);
    return failing_.size();
}

bool SaveStatus::Failing() const {
    std::lock_guard lock(mutex_);
    return !failing_.empty();
}

std::vector<std::string> SaveStatus::FailingItems() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [key, item] : failing_) out.push_back(item.what);
    return out;
}

bool SaveStatus::TakeNotice() {
    std::lock_guard lock(mutex_);
    bool n = noticePending_ && !failing_.empty();
    noticePending_ = false;
    return n;
}

void SaveStatus::Reset() {
    std::lock_guard lock(mutex_);
    failing_.clear();
    noticePending_ = false;
}

}  // namespace tv
