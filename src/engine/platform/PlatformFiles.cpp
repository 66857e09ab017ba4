/*
 * Cleans file names, finds the pictures folder, tests containment and moves whole files between
 * disk and memory. The functions keep no state and do not call one another. SanitizeName works on
 * text alone, while IsInside looks at the disk and follows symlinks.
 */
#include "engine/platform/PlatformFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace tv::platform_files {
namespace fs = std::filesystem;

std::string SanitizeName(std::string_view name, std::string_view fallback) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const auto u = static_cast<unsigned char>(c);
        // Both dots are consumed as one '_': "a..b" becomes "a_b", and "..." becomes "_." before
        // trimming.
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out.push_back('_');  // ".." never survives; '_' cannot form a new one
            ++i;
        } else {
            const bool bad = c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
            out.push_back(bad ? '_' : c);
        }
    }
    // A leading dot hides the file; trailing dots and spaces confuse other systems.
    const size_t first = out.find_first_not_of(". ");
    // Nothing but dots and spaces was left, as with "." or an empty name.
    if (first == std::string::npos) return std::string(fallback);
    out.erase(0, first);
    out.erase(out.find_last_not_of(". ") + 1);
    if (out.size() > 255) {
        // Byte 255 is the first one dropped. With a three-byte character at 254 to 256, the cut
        // moves back to its lead byte and leaves 254 bytes.
        size_t cut = 255;
        // Do not split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out.empty() ? std::string(fallback) : out;
}

fs::path DefaultPicturesDir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return fs::path(env);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
    return fs::path("Pictures");
}

// Compares whole components, so /a/bc is not inside /a/b; a path equal to the root counts as
// inside.
bool IsInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto ri = r.begin();
    auto pi = p.begin();
    for (; ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // trailing separator of the root
        if (pi == p.end() || *ri != *pi) return false;
    }
    return true;
}

bool WriteAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("cannot write " + tmp.string());
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop continues after those taken.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The calls stand first in each &&, so the descriptor is synced and closed even after a failed
    // write. Syncing before the rename keeps the final name from pointing at unwritten data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        Log::Warning("cannot write " + path.string());
        return false;
    }
    return true;
}

bool ReadAll(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets failbit on `ss`, not on `in`, so it still reads successfully as an empty
    // string.
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

}  // namespace tv::platform_files
