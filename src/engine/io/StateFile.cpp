/*
 * Loads and saves small files whole, and gives up a save rather than replace something it could
 * not read. Both directions first ask KindAt what sits at the path, and a folder, FIFO or device
 * there goes to SetAsideOther to be renamed. Load turns what it finds into a status and text,
 * while Save makes one attempt through TryWrite and reports the outcome to the global SaveStatus.
 * No state is kept here between calls, so a caller told Unreadable has to remember that and use
 * Refuse in place of Save.
 */
#include "engine/io/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStatus.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

// Unknown is kept apart from Missing: ENOENT means there is nothing to lose, while another error,
// such as EACCES on a parent folder, may hide an existing file and so blocks a save.
enum class Kind { Missing, Regular, Other, Unknown };

// What is at `path`, looking through a symbolic link; never opens it.
Kind KindAt(const fs::path& path, std::string& reason) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Kind::Missing;
        reason = std::strerror(errno);
        return Kind::Unknown;
    }
    // For a link, stat overwrites st with the target's data, so a link to a regular file counts as
    // Regular and a link to a folder as Other.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Kind::Missing;  // a dangling link: nothing to keep
        reason = std::strerror(errno);
        return Kind::Unknown;
    }
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

bool SetAsideOther(const fs::path& path) {
    std::optional<fs::path> aside = Files::SetAside(path, "not-a-file");
    if (aside)
        Log::Warning(path.string() + " is not a regular file; set aside as " + aside->filename().string());
    return aside.has_value();
}

// Reads a regular file without ever waiting on it. nullopt with `reason` when it cannot.
std::optional<std::string> ReadWithoutBlocking(const fs::path& path, bool& notRegular, std::string& reason) {
    // The path can change after KindAt looked, so the flags still matter: O_NONBLOCK keeps the
    // open from waiting on a FIFO without a writer, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> out;
    // fstat asks about the opened descriptor, not the path, so the answer holds for the very file
    // that is read below.
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        notRegular = true;  // swapped in after the check
        reason = "not a regular file";
    } else {
        std::string text;
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                break;
            }
            if (n == 0) {
                // The text is handed over only at end of file; a read error halfway leaves `out`
                // empty, so a partial text is never taken for the whole.
                out = std::move(text);
                break;
            }
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return out;
}

// One attempt at a save; `reason` says why it did not happen. `refused` means retrying is
// pointless: the file there cannot be read, and it is never replaced unread.
bool TryWrite(const fs::path& path, const std::string& text, std::string& reason, bool& refused) {
    refused = false;
    switch (KindAt(path, reason)) {
        case Kind::Unknown:
            refused = true;
            return false;
        case Kind::Other:
            if (!SetAsideOther(path)) {
                // `refused` stays false here, so Save arranges a retry; the obstacle may be gone
                // by then.
                reason = "a non-regular file is in the way and cannot be moved";
                return false;
            }
            break;
        case Kind::Regular: {
            // What is there must be readable: a file we cannot read may hold progress we
            // would wipe out.
            int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            char probe;
            // Opening alone does not prove the contents can be read, so one byte is tried. An
            // empty file passes, since read then gives 0 and not a negative number.
            if (fd < 0 || ::read(fd, &probe, 1) < 0) {
                // The reason is built before close, which could change errno.
                reason = std::string("the file there cannot be read (") + std::strerror(errno) + ")";
                refused = true;
                if (fd >= 0) ::close(fd);
                return false;
            }
            ::close(fd);
            break;
        }
        case Kind::Missing:
            break;
    }
    if (!Files::WriteAtomic(path, text)) {
        reason = "the write failed";
        return false;
    }
    return true;
}

}  // namespace

StateFile::Loaded StateFile::Load(const fs::path& path) {
    Loaded out;
    std::string reason;
    switch (KindAt(path, reason)) {
        case Kind::Missing:
            return out;
        case Kind::Other:
            SetAsideOther(path);
            out.status = Status::SetAside;
            return out;
        case Kind::Unknown:
            Log::Warning("Cannot read " + path.string() + ": " + reason + "; it is kept as it is");
            out.status = Status::Unreadable;
            return out;
        case Kind::Regular:
            break;
    }
    bool notRegular = false;
    std::optional<std::string> text = ReadWithoutBlocking(path, notRegular, reason);
    // The optional is tested, not the string, so an empty file gives Read with an empty text.
    if (text) {
        out.status = Status::Read;
        out.text = std::move(*text);
    } else if (notRegular) {
        SetAsideOther(path);
        out.status = Status::SetAside;
    } else {
        Log::Warning("Cannot read " + path.string() + ": " + reason + "; it is kept as it is");
        out.status = Status::Unreadable;
    }
    return out;
}

bool StateFile::Save(const fs::path& path, std::string text) {
    SaveStatus& status = SaveStatus::Global();
    std::string reason;
    bool refused = false;
    if (TryWrite(path, text, reason, refused)) {
        status.Saved(nullptr, path.string());
        return true;
    }
    if (refused) {
        // No retry is passed along, so this text is not held; a later Save probes the file afresh.
        status.Failed(nullptr, path.string(), reason + "; it is left as it is");
        return false;
    }
    // The closure outlives this call, so it owns its copies of the path and text. Each retry runs
    // the whole of TryWrite, checking again what is at the path before replacing it.
    status.Failed(nullptr, path.string(), reason, [path, text = std::move(text)] {
        std::string why;
        bool no = false;
        return TryWrite(path, text, why, no);
    });
    return false;
}

void StateFile::Refuse(const fs::path& path) {
    SaveStatus::Global().Failed(nullptr, path.string(),
                                "the file there could not be read when it was loaded; it is left as it is");
}

void StateFile::SetAsideMalformed(const fs::path& path, const std::string& why) {
    std::optional<fs::path> aside = Files::SetAside(path, "malformed");
    Log::Warning(path.filename().string() + " is malformed (" + why + ")" +
                 (aside ? "; set aside as " + aside->filename().string() : "; setting it aside failed"));
}

}  // namespace tv
