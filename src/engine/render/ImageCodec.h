#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace tv {

/// PNG / JPEG reading and writing of RGBA8 images (rows top to bottom).
class ImageCodec {
public:
    /// Empty bytes on failure.
    static std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
    static std::vector<uint8_t> EncodePng(const Image& img) { return EncodePng(img.rgba.data(), img.width, img.height); }
    /// quality 0..100; JPEG has no alpha, it is dropped.
    static std::vector<uint8_t> EncodeJpeg(const uint8_t* rgba, int width, int height, int quality = 90);
    static std::vector<uint8_t> EncodeJpeg(const Image& img, int quality = 90) {
        return EncodeJpeg(img.rgba.data(), img.width, img.height, quality);
    }
    /// PNG or JPEG (told apart by content); an empty image and `error` on failure.
    static Image Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    static Image Decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    static Image Load(const std::string& path, std::string* error = nullptr);
    /// Writes PNG unless the name ends in .jpg/.jpeg.
    static bool Save(const Image& img, const std::string& path);
    /// Frees what decoding left behind on the calling thread (SDL keeps an error text per
    /// thread); a worker thread that decodes calls it before it ends.
    static void ReleaseThreadState();
};

}  // namespace tv
