#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

/// One game per data folder. Two copies on one folder would each save their own stale view
/// of the player's progress over the other's, so the first copy holds an advisory lock
/// (flock) on "<data>/tovanel.lock" for as long as it runs, and a second one is turned away.
/// The kernel drops the lock when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "tovanel.lock";

    /// Makes sure `folder` can keep the game's data (creating it when missing: it must end
    /// up a folder we can write in) and takes its lock. Null with a one-line reason when the
    /// folder cannot be used or another copy of the game holds it.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace tv
