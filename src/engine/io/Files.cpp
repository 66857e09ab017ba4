#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

constexpr int kOrphanDepth = 3;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Close explicitly where the result matters (a failed close can mean lost data).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string Reason() { return std::strerror(errno); }

void Fail(const char* what, const fs::path& path, const std::string& reason) {
    Log::Error(std::string("Cannot ") + what + " " + path.string() + ": " + reason);
}

bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool EnsureParent(const fs::path& path) {
    fs::path parent = path.parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        Fail("create folder", parent, ec.message());
        return false;
    }
    return true;
}

bool WriteWithFlags(const fs::path& path, std::span<const std::uint8_t> bytes, int flags, const char* what) {
    if (!EnsureParent(path)) return false;
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
    if (!fd.ok()) {
        Fail(what, path, Reason());
        return false;
    }
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) {
        Fail(what, path, Reason());
        return false;
    }
    if (!fd.Close()) {
        Fail(what, path, Reason());
        return false;
    }
    return true;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// rename(2) that fails with EEXIST instead of replacing what is at `to`.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without RENAME_NOREPLACE: check, then rename (nobody else writes here).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// ".<name>.tmp-XXXXXX" as mkostemp fills it in WriteAtomic.
bool IsAtomicTemporary(const std::string& name) {
    size_t at = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at == 0) return false;
    std::string_view suffix = std::string_view(name).substr(at + 5);
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

int RemoveTemporariesIn(const fs::path& folder, int depth) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        if (st.type() == fs::file_type::directory) {
            if (depth > 0) removed += RemoveTemporariesIn(it->path(), depth - 1);
            continue;
        }
        if (st.type() != fs::file_type::regular) continue;
        bool plainTmp = depth == kOrphanDepth && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
        if (!IsAtomicTemporary(name) && !plainTmp) continue;
        std::error_code rec;
        if (fs::remove(it->path(), rec)) {
            ++removed;
            Log::Info("Removed " + it->path().string() + ", left over from an interrupted write");
        }
    }
    return removed;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

template <typename Container>
std::optional<Container> ReadAll(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) {
        Log::Warning("Cannot read " + path.string() + ": " + Reason());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
        Log::Warning("Cannot read " + path.string() + ": " + (S_ISDIR(st.st_mode) ? "is a folder" : Reason()));
        return std::nullopt;
    }
    Container out;
    // The size is only a hint: read until end of file, whatever it says.
    out.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 4096);
    size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("Cannot read " + path.string() + ": " + Reason());
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    out.resize(used);
    return out;
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<Files::Bytes> Files::ReadBytes(const fs::path& path) { return ReadAll<Bytes>(path); }

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadAll<std::string>(path); }

bool Files::Write(const fs::path& path, std::string_view text) { return Write(path, AsBytes(text)); }

bool Files::Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_TRUNC, "write");
}

bool Files::Append(const fs::path& path, std::string_view text) { return Append(path, AsBytes(text)); }

bool Files::Append(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_APPEND, "append to");
}

bool Files::WriteAtomic(const fs::path& path, std::string_view text) { return WriteAtomic(path, AsBytes(text)); }

bool Files::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path.filename().empty()) {
        Fail("write", path, "no file name");
        return false;
    }
    if (!EnsureParent(path)) return false;
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();

    // Same folder, so the rename never crosses a file system; dot name keeps it out of sight.
    std::string tmpl = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    Fd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (!fd.ok()) {
        Fail("write", path, "temporary file: " + Reason());
        return false;
    }
    const fs::path tmp = tmpl;
    auto abandon = [&](const std::string& reason) {
        ::unlink(tmp.c_str());
        Fail("write", path, reason);
        return false;
    };

    // Keep the mode of the file we replace; a new file gets the usual 0644, not mkstemp's 0600.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0) return abandon(Reason());
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return abandon(Reason());
    if (::fsync(fd.get()) != 0) return abandon(Reason());
    if (!fd.Close()) return abandon(Reason());
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(Reason());

    // Make the rename itself durable. The new contents are already in place, so a failure
    // here is only worth a warning.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok() || ::fsync(dir.get()) != 0) Log::Warning("Cannot flush folder " + folder.string() + ": " + Reason());
    return true;
}

bool Files::CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Fail("create folder", path, ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

bool Files::DeleteFile(const fs::path& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec) {
        Fail("delete file", path, ec.message());
        return false;
    }
    if (st.type() == fs::file_type::directory) {
        Fail("delete file", path, "is a folder");
        return false;
    }
    if (!fs::remove(path, ec) && ec) {
        Fail("delete file", path, ec.message());
        return false;
    }
    return true;
}

bool Files::DeleteFolder(const fs::path& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec) {
        Fail("delete folder", path, ec.message());
        return false;
    }
    if (st.type() != fs::file_type::directory) {
        Fail("delete folder", path, "not a folder");
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        Fail("delete folder", path, ec.message());
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> Files::List(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::Warning("Cannot list " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        Log::Warning("Cannot list " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> Files::SetAside(const fs::path& path, std::string_view tag) {
    const std::string base = path.string() + "." + std::string(tag) + "-" + LocalTimestamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST && errno != ENOTEMPTY) {
            Fail("set aside", path, Reason());
            return std::nullopt;
        }
    }
    Fail("set aside", path, "too many copies set aside already");
    return std::nullopt;
}

int Files::RemoveOrphanTemporaries(const fs::path& folder) { return RemoveTemporariesIn(folder, kOrphanDepth); }

std::optional<fs::path> Files::SafeJoin(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    bool named = false;
    for (const fs::path& part : rel) {
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") named = true;
    }
    if (!named) return std::nullopt;
    return root / rel;
}

}  // namespace tv
