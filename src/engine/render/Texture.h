#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace tv {

enum class FilterMode { Point, Bilinear };

/// An RGBA image that the render device uploads on first use. The CPU copy of
/// the pixels is kept when asked for (alpha hit tests, outline tracing, pixel
/// edits); otherwise it is dropped after the upload.
class Texture {
public:
    /// From RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, bool keepPixels = false);
    static std::shared_ptr<Texture> FromImage(Image image, bool keepPixels = false);
    /// PNG or JPEG file / bytes; null (and `error` set) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path, bool keepPixels = false, std::string* error = nullptr);
    static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes, bool keepPixels = false,
                                                std::string* error = nullptr);
    /// A texture the device draws into (RenderDevice::SetRenderTarget). Its pixels live on
    /// the GPU only and are undefined until drawn. An opaque target is made in the output's
    /// own format and copied without blending, so every pixel of it must be drawn.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// The CPU copy, or null when it was not kept.
    const Image* pixels() const { return hasPixels_ ? &image_ : nullptr; }
    bool keepsPixels() const { return keep_; }
    /// Replaces every pixel (same size); the next draw uploads them again.
    void SetPixels(const uint8_t* rgba);
    /// Every pixel fully opaque (drawn without blending under an opaque tint).
    bool opaque() const { return opaque_; }
    /// Alpha 0..255 at a pixel (y from the top); 0 outside or without a CPU copy.
    uint8_t AlphaAt(int x, int y) const;
    bool isRenderTarget() const { return target_; }

    /// Textures alive in the program and the bytes their pixels take at 4 per pixel (on the
    /// software renderer that is what each one holds in memory): soak runs and tests watch
    /// them to tell a cache that grows from memory that is in use.
    static int LiveCount();
    static long long LiveBytes();

private:
    friend class RenderDevice;
    Texture() = default;
    void ReleaseGpu();
    void Count(int width, int height);

    int width_ = 0;
    int height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    std::string name_;
    Image image_;
    bool hasPixels_ = false;
    bool opaque_ = false;
    uint64_t serial_ = 0;   // never reused: names the texture in the device's caches
    uint32_t version_ = 0;  // bumped whenever the pixels change
    bool keep_ = false;
    bool dirty_ = true;          // pixels not yet on the GPU
    bool filterDirty_ = true;
    bool target_ = false;        // drawn into by the device, never uploaded
    bool targetOpaque_ = false;
    bool targetLost_ = true;     // a target whose GPU side is new: its pixels are undefined
    void* gpu_ = nullptr;        // SDL_Texture*, owned
    std::weak_ptr<void> owner_;  // the device that made gpu_; gone means gpu_ died with it
};

}  // namespace tv
