#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// Whole-file helpers. Nothing here throws: a failure is logged and reported by the
/// return value (false or an empty optional).
class Files {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// The longest file name WriteAtomic can write: its temporary, "." + name + ".tmp-XXXXXX",
    /// must still fit the 255 bytes a file name may have.
    static constexpr std::size_t kMaxAtomicNameBytes = 255 - 12;

    static bool Exists(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);

    static std::optional<Bytes> ReadBytes(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);

    /// Replace the file's contents, creating missing parent folders. Not crash safe: use
    /// WriteAtomic for anything that must never be seen half written.
    static bool Write(const std::filesystem::path& path, std::string_view text);
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Add to the end of the file, creating it (and its parent folders) if missing.
    static bool Append(const std::filesystem::path& path, std::string_view text);
    static bool Append(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Write a temporary file beside the target, flush it to disk and rename it over the
    /// target, so after a crash the file holds either the old or the new contents in full.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    /// Create the folder and its parents; true if it exists afterwards.
    static bool CreateFolder(const std::filesystem::path& path);
    /// Delete one file (never a folder); true if no file is there afterwards.
    static bool DeleteFile(const std::filesystem::path& path);
    /// Delete a folder with everything in it; true if nothing is there afterwards.
    static bool DeleteFolder(const std::filesystem::path& path);
    /// Names (not paths) of the folder's entries, sorted.
    static std::optional<std::vector<std::string>> List(const std::filesystem::path& folder);

    /// Rename `path` (a file, a folder or anything else) out of the way, to
    /// "<path>.<tag>-<YYYYMMDD-HHMMSS>", with "-2", "-3"... when that name is taken: a copy set
    /// aside never replaces an older one. Returns the new path, or nothing when it failed (logged).
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string_view tag);
    /// Delete the temporary files WriteAtomic leaves behind when the process dies mid-write
    /// (".<name>.tmp-XXXXXX", in `folder` and a few levels below it) and "<name>.tmp" files at
    /// its top. Only call it while no other process writes there. Returns how many went.
    static int RemoveOrphanTemporaries(const std::filesystem::path& folder);

    /// `root` / `relative` when `relative` stays inside `root`: no absolute path, no ".."
    /// component, no empty name, no NUL. For names that come from outside (downloads).
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                                         std::string_view relative);
};

}  // namespace tv
