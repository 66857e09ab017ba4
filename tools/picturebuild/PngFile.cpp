/*
 * Converts between RgbaImage and PNG bytes in memory through libpng. Encode uses the row-by-row
 * writer and Write puts its result in a file; Read loads a file and hands the bytes to Decode,
 * which uses the simplified png_image interface. Failures come back as an empty vector, false or
 * nullopt.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace tvpic {

std::vector<uint8_t> PngFile::Encode(const RgbaImage& img, bool opaque) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Allocated before setjmp because libpng reports errors by jumping back to that point, which
    // runs no destructors. An object owning memory that is created after it would be skipped on
    // that path.
    std::vector<uint8_t> row(static_cast<size_t>(img.w) * (opaque ? 3 : 4));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) {
        const uint8_t* src = img.At(0, y);
        if (opaque) {
            // Pixel x moves from byte offset 4x to 3x, and its alpha byte is dropped.
            for (int x = 0; x < img.w; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
            png_write_row(png, row.data());
        } else {
            png_write_row(png, const_cast<png_bytep>(src));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool PngFile::Write(const std::filesystem::path& file, const RgbaImage& img, bool opaque) {
    const std::vector<uint8_t> bytes = Encode(img, opaque);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<RgbaImage> PngFile::Decode(const std::vector<uint8_t>& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Asking for RGBA makes libpng convert other colour types, such as grey or palette, to four
    // 8-bit channels, so the buffer can be sized as w * h * 4.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage img(static_cast<int>(image.width), static_cast<int>(image.height));
    // Row stride 0 means tightly packed rows, which matches the layout of px.
    if (!png_image_finish_read(&image, nullptr, img.px.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return img;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace tvpic
