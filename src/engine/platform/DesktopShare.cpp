/*
 * Saves shared files and gallery images under one pictures root. Both paths clean the file name,
 * prepare and check the folder, and only then write. They differ on name clashes: Share replaces
 * the earlier copy, while SaveImageToGallery picks a free name. The last location changes only
 * after a successful write, so a failed call leaves the previous one in place.
 */
#include "engine/platform/DesktopShare.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFiles.h"

namespace tv {
namespace fs = std::filesystem;
namespace pf = platform_files;

namespace {

// Creates `dir` under `root` and confirms it did not resolve elsewhere (a symlinked album).
bool PrepareDir(const fs::path& root, const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories also reports no error for a folder that already exists, so the result
    // rests on the error code and on what is really at the path.
    if (ec || !fs::is_directory(dir)) {
        Log::Warning("cannot create folder " + dir.string());
        return false;
    }
    if (!pf::IsInside(root, dir)) {
        Log::Warning("refused folder outside the pictures folder: " + dir.string());
        return false;
    }
    return true;
}

// "name.png" -> "name (2).png", first free one.
fs::path FreeName(const fs::path& dir, const std::string& name) {
    fs::path candidate = dir / name;
    std::error_code ec;
    const fs::path stem = fs::path(name).stem();
    const fs::path ext = fs::path(name).extension();
    // Numbering starts at 2 because the plain name counts as the first: with "cat.png" and "cat
    // (2).png" taken, the result is "cat (3).png". The bound keeps a crowded folder from looping
    // without end.
    for (int i = 2; fs::exists(candidate, ec) && i < 10000; ++i)
        candidate = dir / (stem.string() + " (" + std::to_string(i) + ")" + ext.string());
    return candidate;
}

}  // namespace

DesktopShare::DesktopShare(fs::path picturesDir) : root_(std::move(picturesDir)) {}

fs::path DesktopShare::SharedDir() const { return root_ / "Tovanel" / "Shared"; }

bool DesktopShare::Share(const std::string& filePath, std::string_view title, std::string_view text) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) {
        Log::Warning("share: no such file " + filePath);
        return false;
    }
    const fs::path dir = SharedDir();
    if (!PrepareDir(root_, dir)) return false;
    // Only the last path component is used, so the source's folders are not recreated under the
    // shared folder.
    const fs::path target = dir / pf::SanitizeName(fs::path(filePath).filename().string(), kDefaultFileName);
    fs::copy_file(filePath, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Warning("share: cannot copy " + filePath + " to " + target.string() + ": " + ec.message());
        return false;
    }
    Log::Info("share \"" + std::string(title) + "\": " + std::string(text) + " [" + target.string() + "]");
    last_ = target;
    return true;
}

void DesktopShare::ShareText(std::string_view title, std::string_view text) {
    Log::Info("share text \"" + std::string(title) + "\": " + std::string(text));
}

bool DesktopShare::SaveImageToGallery(std::string_view bytes, std::string_view album,
                                      std::string_view fileName) {
    const fs::path dir = root_ / pf::SanitizeName(album, kDefaultAlbum);
    if (!PrepareDir(root_, dir)) return false;
    // The folder is prepared before this, so the name search looks in the folder that will really
    // be written to.
    const fs::path target = FreeName(dir, pf::SanitizeName(fileName, kDefaultFileName));
    if (!pf::WriteAtomically(target, bytes)) return false;
    Log::Info("image saved to " + target.string());
    last_ = target;
    return true;
}

}  // namespace tv
