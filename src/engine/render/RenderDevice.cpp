#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tv {

namespace {
SDL_Renderer* R(void* p) { return static_cast<SDL_Renderer*>(p); }
SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }
}  // namespace

RenderDevice::RenderDevice(void* sdlRenderer) : renderer_(sdlRenderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(R(renderer_), &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(R(renderer_), SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() = default;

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

bool RenderDevice::Prepare(Texture& tex) {
    bool ours = tex.gpu_ && !tex.owner_.expired() && tex.owner_.lock() == token_;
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

void RenderDevice::DrawTexture(Texture& tex, const ScreenRect& src, const ScreenRect& dst, float angle, Vec2 pivot,
                               bool flipX, bool flipY, Color tint) {
    if (!Prepare(tex)) return;
    auto* t = static_cast<SDL_Texture*>(tex.gpu_);
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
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
        recorder_->push_back({.kind = DrawCommand::Kind::Texture, .texture = t, .opaque = tex.opaque(), .src = src,
                              .dst = {d.x, d.y, d.w, d.h}, .angle = angle, .pivot = pivot, .flipX = flipX,
                              .flipY = flipY, .color = tint});
    SDL_FPoint centre{pivot.x, pivot.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(R(renderer_), t, &s, &d, angle, &centre, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
}

void RenderDevice::DrawQuad(Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color tint) {
    SDL_Texture* t = nullptr;
    if (tex) {
        if (!Prepare(*tex)) return;
        t = static_cast<SDL_Texture*>(tex->gpu_);
        // Geometry carries its own colour; the texture's modulation must not stack on it.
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
    SDL_RenderFillRectF(R(renderer_), &f);
    ++drawCalls_;
}

void RenderDevice::DrawTriangles(Texture* tex, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (!vertices || vertexCount < 3) return;
    SDL_Texture* t = nullptr;
    if (tex) {
        if (!Prepare(*tex)) return;
        t = static_cast<SDL_Texture*>(tex->gpu_);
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
