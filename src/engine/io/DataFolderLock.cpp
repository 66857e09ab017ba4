#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tv {
namespace fs = std::filesystem;

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot use the data folder " + folder.string() + ": " + why;
        return nullptr;
    };
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // nothing to create
    } else if (fs::exists(folder, ec)) {
        return fail("it is not a folder");
    } else {
        fs::create_directories(folder, ec);
        if (ec) return fail(ec.message());
        if (!fs::is_directory(folder, ec)) return fail("it is not a folder");
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return fail(std::strerror(errno));

    const fs::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(std::string(kFileName) + ": " + std::strerror(errno));
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (error)
                *error =
                    "another copy of the game is already running with the data folder " + folder.string();
            return nullptr;
        }
        return fail(std::string("cannot lock ") + std::string(kFileName) + ": " + std::strerror(err));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

}  // namespace tv
