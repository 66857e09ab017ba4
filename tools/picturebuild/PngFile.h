#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Raster.h"

namespace tvpic {

/// PNG files with nothing but pixels in them (no time or text chunks), so equal images
/// give equal bytes.
class PngFile {
public:
    /// RGBA, or RGB when `opaque` (every alpha must then be 255).
    static std::vector<uint8_t> Encode(const RgbaImage& img, bool opaque = false);
    static bool Write(const std::filesystem::path& file, const RgbaImage& img, bool opaque = false);
    static std::optional<RgbaImage> Decode(const std::vector<uint8_t>& bytes);
    static std::optional<RgbaImage> Read(const std::filesystem::path& file);
};

}  // namespace tvpic
