/*
 * Creates textures and keeps their CPU-side state. Raw pixels, files and encoded bytes all pass
 * through FromImage, which checks the byte count, while render targets are made apart and start
 * without pixels. Changes to pixels or filter only set flags here; no SDL upload takes place.
 * Count() and the destructor keep the program-wide totals in balance.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/render/ImageCodec.h"

namespace tv {

namespace {
bool AllOpaque(const std::vector<uint8_t>& rgba) {
    // Alpha is the fourth byte of each pixel. An empty buffer counts as not opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, bool keepPixels) {
    Image img;
    img.width = width;
    img.height = height;
    // `rgba` must hold width * height * 4 bytes, as they are copied before FromImage checks
    // anything. The cast makes the product a size_t rather than an int.
    img.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return FromImage(std::move(img), keepPixels);
}

namespace {
// Relaxed order is enough for these totals, as no other data is published through them.
std::atomic<int> liveCount{0};
std::atomic<long long> liveBytes{0};

// Names a texture in the device's caches; never reused.
uint64_t NextSerial() {
    // Starts at 1, which leaves the default 0 to a texture that has no serial yet.
    static uint64_t next = 1;
    return next++;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromImage(Image image, bool keepPixels) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->serial_ = NextSerial();
    t->Count(image.width, image.height);
    t->image_ = std::move(image);
    // Looks at the texture's own image, since the parameter's buffer has just been moved away.
    t->opaque_ = AllOpaque(t->image_.rgba);
    t->hasPixels_ = true;
    t->keep_ = keepPixels;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, bool keepPixels, std::string* error) {
    Image img = ImageCodec::Load(path, error);
    if (img.empty()) return nullptr;
    auto t = FromImage(std::move(img), keepPixels);
    if (t) t->name_ = path;
    return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes, bool keepPixels, std::string* error) {
    Image img = ImageCodec::Decode(bytes, error);
    if (img.empty()) return nullptr;
    return FromImage(std::move(img), keepPixels);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->Count(width, height);
    t->serial_ = NextSerial();
    t->target_ = true;
    t->targetOpaque_ = opaque;
    // An opaque target is drawn whole, so it is copied without blending like any opaque texture.
    t->opaque_ = opaque;
    return t;
}

// Runs once per texture, and the size must stay fixed afterwards because the destructor subtracts
// the same product. A 256 x 128 texture adds 131072 bytes.
void Texture::Count(int width, int height) {
    width_ = width;
    height_ = height;
    liveCount.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(4LL * width * height, std::memory_order_relaxed);
}

Texture::~Texture() {
    ReleaseGpu();
    // A width of 0 means Count() never ran, so there is nothing to take back.
    if (width_ > 0) {
        liveCount.fetch_sub(1, std::memory_order_relaxed);
        liveBytes.fetch_sub(4LL * width_ * height_, std::memory_order_relaxed);
    }
}

int Texture::LiveCount() {
    return liveCount.load(std::memory_order_relaxed);
}
long long Texture::LiveBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

void Texture::ReleaseGpu() {
    // A texture that outlives its renderer was freed with it.
    if (gpu_ && !owner_.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_));
    // Cleared in both cases, so a second call finds nothing to free.
    gpu_ = nullptr;
}

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == filter_) return;
    filter_ = mode;
    filterDirty_ = true;
}

void Texture::SetPixels(const uint8_t* rgba) {
    if (target_) return;  // drawn by the device only
    // The CPU copy may have been dropped after an upload, so its dimensions are set again with the
    // bytes. The input must match the texture's existing size.
    image_.width = width_;
    image_.height = height_;
    image_.rgba.assign(rgba, rgba + static_cast<size_t>(width_) * height_ * 4);
    opaque_ = AllOpaque(image_.rgba);
    hasPixels_ = true;
    dirty_ = true;
    ++version_;
}

uint8_t Texture::AlphaAt(int x, int y) const {
    if (!hasPixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return image_.At(x, y)[3];
}

}  // namespace tv
