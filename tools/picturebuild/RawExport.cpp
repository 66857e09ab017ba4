/*
 * Decodes a PNG and writes its bare pixel bytes to a file; these carry no header, so the image
 * size is passed back only in the format text.
 */
#include "RawExport.h"

#include "PngFile.h"
#include "engine/io/Files.h"

namespace tvpic {

size_t RawExport::Export(const std::filesystem::path& png, const std::filesystem::path& folder,
                         std::string* format, std::string* error) {
    std::optional<RgbaImage> img = PngFile::Read(png);
    if (!img) {
        if (error) *error = "not a PNG file: " + png.string();
        return 0;
    }
    const std::filesystem::path target = folder / (png.stem().string() + ".rgba");
    if (!tv::Files::CreateFolder(folder) || !tv::Files::Write(target, std::span<const uint8_t>(img->px))) {
        if (error) *error = "cannot write " + target.string();
        return 0;
    }
    if (format) *format = "RGBA8 " + std::to_string(img->w) + "x" + std::to_string(img->h);
    // A 64x32 image gives 64 * 32 * 4 = 8192 bytes.
    return img->px.size();
}

}  // namespace tvpic
