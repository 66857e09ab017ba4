#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tv {

/// Whether the player's progress reaches the disk right now. Everything that saves (the
/// settings store, the state files) reports here: a failed save is logged once, held with a
/// way to try again, and retried from time to time (RetryNow, which the runtime calls) until
/// it goes through. While anything is failing the player is told once, through TakeNotice,
/// that progress cannot be saved right now. Safe to call from any thread.
class SaveStatus {
public:
    /// The one the stores report to.
    static SaveStatus& Global();

    /// `what` (a name for the log) of `owner` could not be saved. `retry`, when given, saves it
    /// again and returns true once it went through; it replaces an earlier one of the same item.
    void Failed(const void* owner, const std::string& what, const std::string& reason,
                std::function<bool()> retry = {});
    /// The item is on disk again.
    void Saved(const void* owner, const std::string& what);
    /// The owner goes away: drop its items (their retries would outlive it).
    void Forget(const void* owner);

    /// Runs every held retry once; returns how many items are still failing.
    size_t RetryNow();
    /// Something is failing right now.
    bool Failing() const;
    /// What is failing, for the log and for tests.
    std::vector<std::string> FailingItems() const;
    /// True once for every spell of failures (from the first failure until nothing fails).
    bool TakeNotice();

    /// Back to a clean slate (a new runtime, or a test).
    void Reset();

private:
    struct Item {
        std::string what;
        std::function<bool()> retry;
    };
    using Key = std::pair<const void*, std::string>;
    mutable std::mutex mutex_;
    std::map<Key, Item> failing_;
    bool noticePending_ = false;
};

}  // namespace tv
