#pragma once
#include <filesystem>
#include <string>

namespace tv {

/// Small files that hold the player's progress (a picture's state and the like). They are
/// written whole and atomically, and never at the cost of what they already hold:
/// - Load never blocks: a path that is not a regular file (a folder, a FIFO, a device) is
///   reported and set aside; a file that is there but cannot be read is reported as
///   Unreadable, and the caller keeps its defaults and must not save over it.
/// - Save never replaces a file it cannot read, sets aside a non-regular path in its way, and
///   a write that fails (a full disk, an I/O error) is reported to SaveStatus and retried
///   until it goes through or a newer save of the same file replaces it.
/// Set-aside copies are named "<file>.<reason>-<time stamp>" and never replace one another.
class StateFile {
public:
    enum class Status { Missing, Read, SetAside, Unreadable };
    struct Loaded {
        Status status = Status::Missing;
        std::string text;
    };

    static Loaded Load(const std::filesystem::path& path);
    /// True when the text is on disk now (false: held for a retry, or refused).
    static bool Save(const std::filesystem::path& path, std::string text);
    /// The caller could not read `path` earlier (Load said Unreadable): report that this
    /// save is refused, so the player hears of it.
    static void Refuse(const std::filesystem::path& path);
    /// The contents cannot be used: rename the file to "<file>.malformed-<time stamp>".
    static void SetAsideMalformed(const std::filesystem::path& path, const std::string& why);
};

}  // namespace tv
