#include "engine/render/RenderDevice.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tv {

namespace {
SDL_Renderer* R(void* p) { return static_cast<SDL_Renderer*>(p); }
SDL_Texture* T(void* p) {
    return static_cast<SDL_Texture*>(p);
}
SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }

constexpr uint64_t kScaledKeepFrames = 120;    // a scaled copy nobody drew for this long goes
constexpr long kScaledBudget = 4L << 20;       // pixels held in scaled copies, at most
constexpr long kScaledMaxPixels = 512L * 512;  // bigger copies are scaled when drawn

// Bilinear scaling of a 32-bit-per-pixel image onto the target rectangle `d`, pixel
// centres aligned and edges clamped (as SDL's linear scaling does), writing only the
// output pixels [0, outW) x [0, outH) that `d` covers. Two 8-bit channels are blended
// at once in the 16-bit lanes of a 32-bit word, with 8-bit weights.
void ScaleBilinear(const uint32_t* src, int sw, int sh, SDL_Rect d, uint8_t* out, int pitch, int outW,
                   int outH) {
    const int x0 = std::max(0, d.x), x1 = std::min(outW, d.x + d.w);
    const int y0 = std::max(0, d.y), y1 = std::min(outH, d.y + d.h);
    if (x0 >= x1 || y0 >= y1 || sw <= 0 || sh <= 0) return;
    // Where an output pixel's centre falls in the source: index and weight of the next one.
    auto sample = [](int i, int dn, int sn, int& index, uint32_t& weight) {
        const double u = std::clamp((i + 0.5) * sn / dn - 0.5, 0.0, static_cast<double>(sn - 1));
        index = static_cast<int>(u);
        int w = static_cast<int>(std::lround((u - index) * 256));
        if (w == 256) {
            ++index;
            w = 0;
        }
        if (index >= sn - 1) {
            index = sn - 1;
            w = 0;
        }
        weight = static_cast<uint32_t>(w);
    };
    auto mix = [](uint32_t a, uint32_t b, uint32_t w) {
        constexpr uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00800080u;
        const uint32_t rb = (((a & kLanes) * (256 - w) + (b & kLanes) * w + kHalf) >> 8) & kLanes;
        const uint32_t ag =
            ((((a >> 8) & kLanes) * (256 - w) + ((b >> 8) & kLanes) * w + kHalf) >> 8) & kLanes;
        return rb | (ag << 8);
    };
    std::vector<int> col(static_cast<size_t>(x1 - x0));
    std::vector<uint32_t> colW(col.size());
    for (int x = x0; x < x1; ++x) sample(x - d.x, d.w, sw, col[x - x0], colW[x - x0]);
#if defined(__SSE2__)
    // Per column: the left pixel's weight in four lanes, then the right one's.
    std::vector<__m128i> weights(col.size());
    for (size_t i = 0; i < col.size(); ++i) {
        const auto l = static_cast<short>(256 - colW[i]), r = static_cast<short>(colW[i]);
        weights[i] = _mm_set_epi16(r, r, r, r, l, l, l, l);
    }
#endif
    // The source row blended for the current output row, one pixel of slack for the clamp.
    std::vector<uint32_t> row(static_cast<size_t>(sw) + 1);
    int lastJ = -1;
    uint32_t lastW = 0;
    for (int y = y0; y < y1; ++y) {
        int j = 0;
        uint32_t wy = 0;
        sample(y - d.y, d.h, sh, j, wy);
        if (j != lastJ || wy != lastW) {
            const uint32_t* a = src + static_cast<size_t>(j) * sw;
            const uint32_t* b = src + static_cast<size_t>(std::min(j + 1, sh - 1)) * sw;
            for (int k = 0; k < sw; ++k) row[static_cast<size_t>(k)] = mix(a[k], b[k], wy);
            row[static_cast<size_t>(sw)] = row[static_cast<size_t>(sw) - 1];
            lastJ = j;
            lastW = wy;
        }
        auto* o = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * pitch) + x0;
        int x = 0;
#if defined(__SSE2__)
        // Two output pixels at a time, each channel in a 16-bit lane: the same sums as mix().
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        for (; x + 1 < x1 - x0; x += 2) {
            const uint32_t* p = &row[static_cast<size_t>(col[static_cast<size_t>(x)])];
            const uint32_t* q = &row[static_cast<size_t>(col[static_cast<size_t>(x) + 1])];
            const __m128i v = _mm_set_epi32(static_cast<int>(q[1]), static_cast<int>(q[0]), static_cast<int>(p[1]),
                                            static_cast<int>(p[0]));
            __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weights[static_cast<size_t>(x)]);
            __m128i b = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weights[static_cast<size_t>(x) + 1]);
            a = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a, _mm_srli_si128(a, 8)), half), 8);
            b = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), half), 8);
            const __m128i ab = _mm_unpacklo_epi64(a, b);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + x), _mm_packus_epi16(ab, ab));
        }
#endif
        for (; x < x1 - x0; ++x) {
            const uint32_t* p = &row[static_cast<size_t>(col[static_cast<size_t>(x)])];
            o[x] = mix(p[0], p[1], colW[static_cast<size_t>(x)]);
        }
    }
}
}  // namespace

RenderDevice::RenderDevice(void* sdlRenderer) : renderer_(sdlRenderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(R(renderer_), &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(R(renderer_), SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
    DropCaches();
}

void RenderDevice::DropCaches() {
    for (ScaledCopy& c : scaled_)
        if (c.texture) SDL_DestroyTexture(T(c.texture));
    scaled_.clear();
    scaledPixels_ = 0;
    if (cover_.texture) SDL_DestroyTexture(T(cover_.texture));
    cover_ = Cover{};
}

void RenderDevice::SetScalingCaches(bool on) {
    caching_ = on;
    if (!on) DropCaches();
}

int RenderDevice::cachedCopies() const {
    int n = cover_.texture ? 1 : 0;
    for (const ScaledCopy& c : scaled_) n += c.texture ? 1 : 0;
    return n;
}

void RenderDevice::BeginFrame() {
    ++frame_;
    outW_ = width();
    outH_ = height();
    // Candidates that were not asked for again, and copies nobody draws any more, go.
    std::erase_if(scaled_, [this](ScaledCopy& c) {
        const uint64_t keep = c.texture ? kScaledKeepFrames : 1;
        if (c.lastUsed + keep >= frame_) return false;
        if (c.texture) {
            SDL_DestroyTexture(T(c.texture));
            scaledPixels_ -= c.pixels;
        }
        return true;
    });
}

void* RenderDevice::MakeTarget(uint32_t format, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(R(renderer_), format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) Log::Debug(std::string("render: no cache texture: ") + SDL_GetError());
    return t;
}

void* RenderDevice::ScaledFor(Texture& tex, const ScaledKey& key, const void* srcRect) {
    auto it = std::find_if(scaled_.begin(), scaled_.end(), [&](const ScaledCopy& c) { return c.key == key; });
    if (it == scaled_.end()) {
        scaled_.push_back({key, nullptr, frame_, 0});
        return nullptr;
    }
    if (it->texture) {
        it->lastUsed = frame_;
        return it->texture;
    }
    // Made once the same size is asked for again (this frame or the next): sizes that
    // change every frame (a pulse, a tween) are scaled as they are drawn.
    const bool again = it->lastUsed + 1 >= frame_;
    it->lastUsed = frame_;
    const long pixels = static_cast<long>(key.w) * key.h;
    if (!again || pixels > kScaledMaxPixels) return nullptr;
    while (scaledPixels_ + pixels > kScaledBudget) {
        auto oldest = scaled_.end();
        for (auto c = scaled_.begin(); c != scaled_.end(); ++c)
            if (c->texture && (oldest == scaled_.end() || c->lastUsed < oldest->lastUsed)) oldest = c;
        if (oldest == scaled_.end() || oldest == it) return nullptr;
        SDL_DestroyTexture(T(oldest->texture));
        scaledPixels_ -= oldest->pixels;
        oldest->texture = nullptr;
        oldest->pixels = 0;
    }
    SDL_Texture* src = T(tex.gpu_);
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = T(MakeTarget(format, key.w, key.h));
    if (!copy) return nullptr;
    // SDL's own scaler does the work, so the copy is exactly what a scaled draw shows.
    SDL_Renderer* r = R(renderer_);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_RenderCopyEx(r, src, static_cast<const SDL_Rect*>(srcRect), nullptr, 0, nullptr,
                     static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetRenderTarget(r, previous);
    it->texture = copy;
    it->pixels = pixels;
    scaledPixels_ += pixels;
    return copy;
}

bool RenderDevice::DrawCover(Texture& tex, const ScaledKey& key, const void* srcRect, const void* dstRect,
                             const std::vector<uint8_t>& uploaded) {
    // Rebuilt whenever it changes (a shaking camera rebuilds it every frame, which still
    // costs less than SDL's own scaled copy of the whole of it).
    const bool same = cover_.texture && cover_.key == key && cover_.outW == outW_ && cover_.outH == outH_;
    if (!same) {
        if (!BuildCover(tex, srcRect, dstRect, uploaded)) return false;
        cover_.key = key;
    }
    SDL_RenderCopy(R(renderer_), T(cover_.texture), nullptr, nullptr);
    return true;
}

bool RenderDevice::BuildCover(Texture& tex, const void* srcRect, const void* dstRect,
                              const std::vector<uint8_t>& uploaded) {
    SDL_Renderer* r = R(renderer_);
    const SDL_Rect& s = *static_cast<const SDL_Rect*>(srcRect);
    const SDL_Rect& d = *static_cast<const SDL_Rect*>(dstRect);
    // The output's own format, so that the copy each frame is a plain memory copy.
    Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(r));
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4)
        format = SDL_PIXELFORMAT_ARGB8888;
    if (!cover_.texture || cover_.outW != outW_ || cover_.outH != outH_) {
        if (cover_.texture) SDL_DestroyTexture(T(cover_.texture));
        cover_ = Cover{};
        cover_.texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, outW_, outH_);
        if (!cover_.texture) return false;
        cover_.outW = outW_;
        cover_.outH = outH_;
        SDL_SetTextureBlendMode(T(cover_.texture), SDL_BLENDMODE_NONE);
    }
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(s.w) * s.h]);
    const bool xrgb = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    bool read = false;
    const bool inside = s.x >= 0 && s.y >= 0 && s.x + s.w <= tex.width_ && s.y + s.h <= tex.height_ &&
                        uploaded.size() == static_cast<size_t>(tex.width_) * tex.height_ * 4;
    if (inside && xrgb && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        // The pixels just uploaded (bytes R, G, B, A): red and blue trade places.
        for (int y = 0; y < s.h; ++y) {
            const uint8_t* row = uploaded.data() + (static_cast<size_t>(s.y + y) * tex.width_ + s.x) * 4;
            uint32_t* o = pixels.get() + static_cast<size_t>(y) * s.w;
            for (int x = 0; x < s.w; ++x, row += 4)
                o[x] = 0xFF000000u | static_cast<uint32_t>(row[0]) << 16 | static_cast<uint32_t>(row[1]) << 8 | row[2];
        }
        read = true;
    } else {
        // Else the texture in that format: copied 1:1 into a small target and read back.
        SDL_Texture* staging = T(MakeTarget(format, s.w, s.h));
        if (!staging) return false;
        SDL_Texture* src = T(tex.gpu_);
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, staging);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        SDL_SetTextureAlphaMod(src, 255);
        SDL_RenderCopy(r, src, &s, nullptr);
        read = SDL_RenderReadPixels(r, nullptr, format, pixels.get(), s.w * 4) == 0;
        SDL_SetRenderTarget(r, previous);
        SDL_DestroyTexture(staging);
    }
    void* out = nullptr;
    int pitch = 0;
    if (!read || SDL_LockTexture(T(cover_.texture), nullptr, &out, &pitch) != 0) return false;
    // Scaled here, for the visible part only: SDL would first scale the whole of a
    // copy that reaches past the output's edge into a temporary surface.
    ScaleBilinear(pixels.get(), s.w, s.h, {d.x, d.y, d.w, d.h}, static_cast<uint8_t*>(out), pitch, outW_,
                  outH_);
    SDL_UnlockTexture(T(cover_.texture));
    return true;
}

int RenderDevice::width() const {
    int w = 0;
    SDL_GetRendererOutputSize(R(renderer_), &w, nullptr);
    return w;
}

int RenderDevice::height() const {
    int h = 0;
    SDL_GetRendererOutputSize(R(renderer_), nullptr, &h);
    return h;
}

void RenderDevice::Clear(Color c) {
    if (recorder_) recorder_->push_back({.kind = DrawCommand::Kind::Clear, .color = c});
    SDL_Color s = ToSdl(c);
    // Clearing ignores the clip rect in SDL only when none is set; clear the whole target.
    SDL_RenderSetClipRect(R(renderer_), nullptr);
    SDL_SetRenderDrawColor(R(renderer_), s.r, s.g, s.b, s.a);
    SDL_RenderClear(R(renderer_));
    ApplyClip();
}

bool RenderDevice::Prepare(Texture& tex) { return Upload(tex, nullptr); }

bool RenderDevice::Upload(Texture& tex, std::vector<uint8_t>* dropped) {
    bool ours = tex.gpu_ && !tex.owner_.expired() && tex.owner_.lock() == token_;
    if (!ours && tex.target_) {
        if (!tex.owner_.expired()) tex.ReleaseGpu();
        tex.gpu_ = nullptr;
        // An opaque target takes the output's own format, so copying it out is a plain copy.
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        if (tex.targetOpaque_) {
            SDL_Window* window = SDL_RenderGetWindow(R(renderer_));
            const Uint32 own = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_UNKNOWN;
            format = own != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(own) == 4 ? own : SDL_PIXELFORMAT_ARGB8888;
        }
        SDL_Texture* t = SDL_CreateTexture(R(renderer_), format, SDL_TEXTUREACCESS_TARGET, tex.width_, tex.height_);
        if (!t) {
            Log::Error(std::string("cannot create a render target: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(t, tex.targetOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        tex.gpu_ = t;
        tex.owner_ = token_;
        tex.filterDirty_ = true;
        tex.targetLost_ = true;
        ours = true;
    }
    if (!ours) {
        if (!tex.owner_.expired()) tex.ReleaseGpu();
        tex.gpu_ = nullptr;
        if (!tex.hasPixels_) return false;  // dropped after an upload to a renderer that is gone
        SDL_Texture* t = SDL_CreateTexture(R(renderer_), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width_,
                                           tex.height_);
        if (!t) {
            Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        tex.gpu_ = t;
        tex.owner_ = token_;
        tex.dirty_ = true;
        tex.filterDirty_ = true;
    }
    auto* t = static_cast<SDL_Texture*>(tex.gpu_);
    if (tex.dirty_ && tex.hasPixels_) {
        SDL_UpdateTexture(t, nullptr, tex.image_.rgba.data(), tex.width_ * 4);
        tex.dirty_ = false;
        if (!tex.keep_) {
            if (dropped) *dropped = std::move(tex.image_.rgba);
            tex.image_.rgba.clear();
            tex.image_.rgba.shrink_to_fit();
            tex.hasPixels_ = false;
        }
    }
    if (tex.filterDirty_) {
        SDL_SetTextureScaleMode(t, tex.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        tex.filterDirty_ = false;
    }
    return true;
}

bool RenderDevice::SetRenderTarget(Texture* target, bool* lost) {
    if (lost) *lost = false;
    if (target == target_) return true;
    if (target && (!target->target_ || !Prepare(*target))) return false;
    if (SDL_SetRenderTarget(R(renderer_), target ? static_cast<SDL_Texture*>(target->gpu_) : nullptr) != 0) {
        Log::Error(std::string("cannot draw into a render target: ") + SDL_GetError());
        return false;
    }
    // Each target has its own clips and size; the output's wait until drawing comes back to it.
    if (!target_) {
        outputClips_ = std::move(clips_);
        outputW_ = outW_;
        outputH_ = outH_;
    }
    clips_.clear();
    if (!target) {
        clips_ = std::move(outputClips_);
        outW_ = outputW_;
        outH_ = outputH_;
    } else {
        outW_ = target->width_;
        outH_ = target->height_;
        // What is drawn into it from now on makes copies scaled from it earlier stale.
        ++target->version_;
    }
    target_ = target;
    if (target && lost) *lost = target->targetLost_;
    if (target) target->targetLost_ = false;
    SDL_SetRenderDrawBlendMode(R(renderer_), SDL_BLENDMODE_BLEND);
    ApplyClip();
    return true;
}

void RenderDevice::DrawTexture(Texture& tex, const ScreenRect& src, const ScreenRect& dst, float angle, Vec2 pivot,
                               bool flipX, bool flipY, Color tint) {
    // An opaque texture's pixels, when this call uploads them, may still build a cover.
    std::vector<uint8_t> uploaded;
    if (!Upload(tex, software_ && caching_ && tex.opaque() ? &uploaded : nullptr)) return;
    auto* t = static_cast<SDL_Texture*>(tex.gpu_);
    SDL_Color c = ToSdl(tint);
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    if (angle == 0) {
        // Snap edges to whole pixels: the renderers truncate x and width separately,
        // which opens one-pixel seams between pieces that share an edge.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        float x1 = std::round(dst.x + dst.width), y1 = std::round(dst.y + dst.height);
        d = {x0, y0, x1 - x0, y1 - y0};
        pivot = {pivot.x - (x0 - dst.x), pivot.y - (y0 - dst.y)};
    }
    if (recorder_)
        recorder_->push_back({.kind = DrawCommand::Kind::Texture,
                              .texture = t,
                              .opaque = tex.opaque(),
                              .src = src,
                              .dst = {d.x, d.y, d.w, d.h},
                              .angle = angle,
                              .pivot = pivot,
                              .flipX = flipX,
                              .flipY = flipY,
                              .color = tint});
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_BlendMode blend = tex.opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    ++drawCalls_;
    if (angle != 0) {
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_FPoint centre{pivot.x, pivot.y};
        SDL_RenderCopyExF(R(renderer_), t, &s, &d, angle, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Rect out{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    if (out.w <= 0 || out.h <= 0 || s.w <= 0 || s.h <= 0) return;
    if (software_) {
        if (outW_ <= 0) {
            outW_ = width();
            outH_ = height();
        }
        if (out.x >= outW_ || out.y >= outH_ || out.x + out.w <= 0 || out.y + out.h <= 0) return;
        const bool scaled = out.w != s.w || out.h != s.h;
        const ScaledKey key{tex.serial_, tex.version_, s.x, s.y, s.w, s.h, out.w, out.h, flip};
        const bool covers = out.x <= 0 && out.y <= 0 && out.x + out.w >= outW_ && out.y + out.h >= outH_;
        const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        // Covers are the output's backgrounds: not made for what is drawn into a target.
        if (caching_ && covers && flip == 0 && untinted && tex.opaque() && !target_) {
            ScaledKey at = key;
            at.x = out.x;
            at.y = out.y;
            if (DrawCover(tex, at, &s, &out, uploaded)) return;
        }
        if (caching_ && scaled) {
            if (void* copy = ScaledFor(tex, key, &s)) {
                t = T(copy);
                s = {0, 0, out.w, out.h};
                flip = 0;
            }
        }
        // A shrinking copy is cut to its visible part (whole source pixels are then
        // less than one output pixel); SDL keeps enlarging ones exact by itself.
        const bool shrinks = out.w <= s.w && out.h <= s.h && (out.w != s.w || out.h != s.h);
        if (shrinks && (out.x < 0 || out.y < 0 || out.x + out.w > outW_ || out.y + out.h > outH_)) {
            // Keep only the visible part, with the source pixels that map onto it.
            const double kx = static_cast<double>(s.w) / out.w, ky = static_cast<double>(s.h) / out.h;
            const int vx0 = std::max(out.x, 0), vy0 = std::max(out.y, 0);
            const int vx1 = std::min(out.x + out.w, outW_), vy1 = std::min(out.y + out.h, outH_);
            // Offsets into the target, mirrored when the copy is flipped.
            int a0 = vx0 - out.x, a1 = vx1 - out.x, b0 = vy0 - out.y, b1 = vy1 - out.y;
            if (flip & SDL_FLIP_HORIZONTAL) std::tie(a0, a1) = std::pair(out.w - a1, out.w - a0);
            if (flip & SDL_FLIP_VERTICAL) std::tie(b0, b1) = std::pair(out.h - b1, out.h - b0);
            int sx0 = static_cast<int>(std::lround(a0 * kx)), sx1 = static_cast<int>(std::lround(a1 * kx));
            int sy0 = static_cast<int>(std::lround(b0 * ky)), sy1 = static_cast<int>(std::lround(b1 * ky));
            sx1 = std::max(sx1, sx0 + 1);
            sy1 = std::max(sy1, sy0 + 1);
            s = {s.x + sx0, s.y + sy0, sx1 - sx0, sy1 - sy0};
            out = {vx0, vy0, vx1 - vx0, vy1 - vy0};
        }
    }
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (flip == 0)
        SDL_RenderCopy(R(renderer_), t, &s, &out);
    else
        SDL_RenderCopyEx(R(renderer_), t, &s, &out, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderDevice::DrawQuad(Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color tint) {
    SDL_Texture* t = nullptr;
    if (tex) {
        if (!Prepare(*tex)) return;
        t = static_cast<SDL_Texture*>(tex->gpu_);
        // Geometry carries its own colour; the texture's modulation must not stack on it.
        SDL_SetTextureBlendMode(t, tex->opaque() && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_Vertex v[4];
    SDL_Color c = ToSdl(tint);
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, corners[i].y};
        v[i].color = c;
        v[i].tex_coord = {uvs ? uvs[i].x : 0.0f, uvs ? uvs[i].y : 0.0f};
    }
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    if (recorder_) {
        DrawCommand cmd{.kind = DrawCommand::Kind::Triangles, .texture = t, .opaque = tex && tex->opaque()};
        for (int i = 0; i < 4; ++i) cmd.vertices.push_back({corners[i], tint, uvs ? uvs[i] : Vec2{}});
        cmd.indices.assign(kIdx, kIdx + 6);
        recorder_->push_back(std::move(cmd));
    }
    SDL_RenderGeometry(R(renderer_), t, v, 4, kIdx, 6);
    ++drawCalls_;
}

void RenderDevice::FillRect(const ScreenRect& r, Color c) {
    if (recorder_) recorder_->push_back({.kind = DrawCommand::Kind::FillRect, .dst = r, .color = c});
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(R(renderer_), s.r, s.g, s.b, s.a);
    SDL_FRect f{r.x, r.y, r.width, r.height};
    // An opaque colour covers what is there: no blending needed, which the software
    // renderer turns into a plain fill.
    if (s.a == 255) SDL_SetRenderDrawBlendMode(R(renderer_), SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(R(renderer_), &f);
    if (s.a == 255) SDL_SetRenderDrawBlendMode(R(renderer_), SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void RenderDevice::DrawTriangles(Texture* tex, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (!vertices || vertexCount < 3) return;
    SDL_Texture* t = nullptr;
    if (tex) {
        if (!Prepare(*tex)) return;
        t = static_cast<SDL_Texture*>(tex->gpu_);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    if (recorder_) {
        DrawCommand cmd{.kind = DrawCommand::Kind::Triangles, .texture = t, .opaque = tex && tex->opaque()};
        cmd.vertices.assign(vertices, vertices + vertexCount);
        if (indices) cmd.indices.assign(indices, indices + indexCount);
        recorder_->push_back(std::move(cmd));
    }
    static thread_local std::vector<SDL_Vertex> scratch;
    scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        scratch[i].position = {vertices[i].position.x, vertices[i].position.y};
        scratch[i].color = ToSdl(vertices[i].color);
        scratch[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    SDL_RenderGeometry(R(renderer_), t, scratch.data(), vertexCount, indices, indices ? indexCount : 0);
    ++drawCalls_;
}

void RenderDevice::PushClipRect(const ScreenRect& r) {
    ScreenRect c = r;
    if (!clips_.empty()) {
        const ScreenRect& p = clips_.back();
        float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
        float x1 = std::min(c.x + c.width, p.x + p.width), y1 = std::min(c.y + c.height, p.y + p.height);
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    ApplyClip();
}

void RenderDevice::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    if (clips_.empty()) {
        if (recorder_) recorder_->push_back({.kind = DrawCommand::Kind::Clip});
        SDL_RenderSetClipRect(R(renderer_), nullptr);
        return;
    }
    const ScreenRect& c = clips_.back();
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.x + c.width)), y1 = static_cast<int>(std::ceil(c.y + c.height));
    // SDL treats an empty rect as "no clipping"; a 0-area clip must still hide everything.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    if (recorder_)
        recorder_->push_back({.kind = DrawCommand::Kind::Clip,
                              .dst = {float(r.x), float(r.y), float(r.w), float(r.h)},
                              .clipOn = true});
    SDL_RenderSetClipRect(R(renderer_), &r);
}

}  // namespace tv
