#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

/// Small file helpers shared by the desktop platform services.
namespace platform_files {

/// Turns an untrusted name into one path component that cannot leave its folder:
/// separators, NUL and control characters become '_', every ".." is broken up,
/// leading/trailing dots and spaces go, length is capped at 255 bytes.
/// An empty result becomes `fallback`.
std::string SanitizeName(std::string_view name, std::string_view fallback);

/// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures (else ./Pictures).
std::filesystem::path DefaultPicturesDir();

/// True when `path` (after resolving symlinks of its existing part) lies inside `root`.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

/// Writes through a temporary file in the same folder and renames it over `path`,
/// so a crash never leaves half a file. False (and logged) on failure.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Whole file as bytes; false when it cannot be read.
bool ReadAll(const std::filesystem::path& path, std::string& out);

}  // namespace platform_files
}  // namespace tv
