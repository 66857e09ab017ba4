/*
 * Converts between tightly packed RGBA bytes and PNG or JPEG through SDL_image. Encoding wraps the
 * pixels in a surface and lets SDL_image write into a vector through a custom RWops; decoding
 * converts the loaded surface to RGBA32 and copies it out. Failure shows as an empty vector or a
 * default Image, with the reason in `error` when the caller passes one. Save encodes fully in
 * memory before opening the file, so a failed encode leaves an existing file untouched.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

namespace tv {

namespace {

void EnsureImageLib() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)once;
}

// SDL has no growing memory stream, so writes go to a vector through a custom RWops.
struct VectorSink {
    std::vector<uint8_t>* out;
    // Kept apart from the vector's size, so that a write after a seek back overwrites instead of
    // appending.
    Sint64 pos = 0;
};

size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* sink = static_cast<VectorSink*>(ctx->hidden.unknown.data1);
    size_t n = size * num;
    size_t end = static_cast<size_t>(sink->pos) + n;
    // Grows only past the old end: with 100 bytes stored and pos 90, writing 20 resizes to 110,
    // while writing 5 keeps 100.
    if (sink->out->size() < end) sink->out->resize(end);
    std::memcpy(sink->out->data() + sink->pos, ptr, n);
    sink->pos = static_cast<Sint64>(end);
    // SDL expects the number of objects written, not bytes.
    return num;
}
Sint64 SinkSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    auto* sink = static_cast<VectorSink*>(ctx->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink->pos : static_cast<Sint64>(sink->out->size());
    Sint64 p = base + offset;
    // A position past the end is accepted; the next write's resize fills the gap with zeros.
    if (p < 0) return -1;
    sink->pos = p;
    return p;
}
Sint64 SinkSize(SDL_RWops* ctx) { return static_cast<Sint64>(static_cast<VectorSink*>(ctx->hidden.unknown.data1)->out->size()); }
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SinkClose(SDL_RWops* ctx) {
    // Frees the RWops alone; the sink and its vector belong to Encode.
    SDL_FreeRW(ctx);
    return 0;
}

// `save` returns 0 on success and must leave the RWops open, since Encode closes it afterwards;
// this is why the savers pass 0 for SDL_image's free flag.
template <class Save>
std::vector<uint8_t> Encode(const uint8_t* rgba, int w, int h, Save save) {
    std::vector<uint8_t> out;
    if (!rgba || w <= 0 || h <= 0) return out;
    EnsureImageLib();
    // The surface borrows the caller's pixels without copying, at w * 4 bytes per row, and
    // SDL_FreeSurface does not free them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->write = SinkWrite;
    rw->seek = SinkSeek;
    rw->size = SinkSize;
    rw->read = SinkRead;
    rw->close = SinkClose;
    bool ok = save(s, rw) == 0;
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // Drops partial output, since an empty vector is how callers recognise failure.
    if (!ok) out.clear();
    return out;
}

// Takes ownership of `loaded` and frees it even when the conversion fails.
Image FromSurface(SDL_Surface* loaded, std::string* error) {
    Image img;
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return img;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = SDL_GetError();
        return img;
    }
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Rows are copied one by one because pitch may exceed w * 4 through padding.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.rgba.data() + static_cast<size_t>(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace

std::vector<uint8_t> ImageCodec::EncodePng(const uint8_t* rgba, int width, int height) {
    return Encode(rgba, width, height, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const uint8_t* rgba, int width, int height, int quality) {
    quality = std::clamp(quality, 0, 100);
    return Encode(rgba, width, height,
                  [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

Image ImageCodec::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    return Decode(bytes.data(), bytes.size(), error);
}

Image ImageCodec::Decode(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) {
        if (error) *error = "no image data";
        return {};
    }
    EnsureImageLib();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close `rw`, whether or not loading succeeds.
    return FromSurface(IMG_Load_RW(rw, 1), error);
}

Image ImageCodec::Load(const std::string& path, std::string* error) {
    EnsureImageLib();
    return FromSurface(IMG_Load(path.c_str()), error);
}

// Frees SDL's thread-local data for the calling thread, which SDL does by itself only for threads
// it created.
void ImageCodec::ReleaseThreadState() { SDL_TLSCleanup(); }

bool ImageCodec::Save(const Image& img, const std::string& path) {
    std::string lower = path;
    // The lowercase copy serves the extension test alone: "A.JPG" is encoded as JPEG but written
    // under its original name. Other extensions get PNG.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool jpeg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
    std::vector<uint8_t> bytes = jpeg ? EncodeJpeg(img) : EncodePng(img);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace tv
