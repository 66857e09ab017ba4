// The level as a player sees it: "DotGameScene" played by the autoplay bot and drawn
// on the headless software renderer at 540x960 and 1080x1920. Every frame is timed
// whole (input, logic, physics, drawing, present) while the render device records
// what it was asked to draw; right after it the same frame is replayed with bare SDL
// calls, as a hand-written SDL program drawing that picture would: the same textures
// made at the size they appear on screen (scaled once, outside the timing), one SDL
// call per draw (SDL_RenderCopy for unrotated copies, SDL_RenderCopyExF when rotated
// or flipped, SDL_RenderGeometry for triangles), opaque textures without blending,
// the same tints, clips and triangles. The medians and their ratio are printed
// after the table; the replay's picture is checked against the game's once per run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Paired.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ImageDifference.h"
#include "engine/render/Window.h"
#include "host/TestHost.h"

namespace {

using Clock = std::chrono::steady_clock;

// One recorded draw in the form a bare program keeps it: SDL types, ready to go.
struct BareCall {
    tv::DrawCommand::Kind kind;
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Rect clip{};
    bool clipOn = false;
    double angle = 0;
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

SDL_Color ToSdl(tv::Color c) {
    return {tv::Color::ToByte(c.r), tv::Color::ToByte(c.g), tv::Color::ToByte(c.b), tv::Color::ToByte(c.a)};
}

// Copies of textures at the size they are drawn, made with SDL's own scaler.
class SizedTextures {
public:
    explicit SizedTextures(SDL_Renderer* r) : r_(r) {}
    ~SizedTextures() {
        for (auto& [key, t] : made_) SDL_DestroyTexture(t);
    }
    SDL_Texture* Get(SDL_Texture* src, const SDL_Rect& from, int w, int h) {
        Key key{src, from.x, from.y, from.w, from.h, w, h};
        auto it = made_.find(key);
        if (it != made_.end()) return it->second;
        Uint32 format = 0;
        SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr);
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(src, &mode);
        SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_Texture* old = SDL_GetRenderTarget(r_);
        SDL_Rect clip;
        const bool clipped = SDL_RenderIsClipEnabled(r_);
        SDL_RenderGetClipRect(r_, &clip);
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(src, &blend);
        SDL_SetRenderTarget(r_, t);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        SDL_SetTextureAlphaMod(src, 255);
        SDL_RenderCopy(r_, src, &from, nullptr);
        SDL_RenderFlush(r_);
        SDL_SetRenderTarget(r_, old);
        SDL_RenderSetClipRect(r_, clipped ? &clip : nullptr);
        SDL_SetTextureBlendMode(src, blend);
        SDL_SetTextureScaleMode(t, mode);
        made_[key] = t;
        return t;
    }

private:
    struct Key {
        SDL_Texture* t;
        int x, y, sw, sh, w, h;
        bool operator<(const Key& o) const {
            return std::tie(t, x, y, sw, sh, w, h) < std::tie(o.t, o.x, o.y, o.sw, o.sh, o.w, o.h);
        }
    };
    SDL_Renderer* r_;
    std::map<Key, SDL_Texture*> made_;
};

std::vector<BareCall> ToBare(const std::vector<tv::DrawCommand>& cmds, SizedTextures& sized) {
    std::vector<BareCall> out;
    out.reserve(cmds.size());
    for (const tv::DrawCommand& c : cmds) {
        BareCall b;
        b.kind = c.kind;
        b.tex = static_cast<SDL_Texture*>(c.texture);
        b.color = ToSdl(c.color);
        switch (c.kind) {
            case tv::DrawCommand::Kind::Clear:
                break;
            case tv::DrawCommand::Kind::Clip:
                b.clipOn = c.clipOn;
                b.clip = {static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.width),
                          static_cast<int>(c.dst.height)};
                break;
            case tv::DrawCommand::Kind::FillRect:
                b.dst = {c.dst.x, c.dst.y, c.dst.width, c.dst.height};
                break;
            case tv::DrawCommand::Kind::Texture:
                b.blend = c.opaque && b.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                b.src = {static_cast<int>(std::lround(c.src.x)), static_cast<int>(std::lround(c.src.y)),
                         static_cast<int>(std::lround(c.src.width)),
                         static_cast<int>(std::lround(c.src.height))};
                b.dst = {c.dst.x, c.dst.y, c.dst.width, c.dst.height};
                b.angle = c.angle;
                b.centre = {c.pivot.x, c.pivot.y};
                b.flip = static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                       (c.flipY ? SDL_FLIP_VERTICAL : 0));
                if (b.angle == 0 && b.flip == SDL_FLIP_NONE) {
                    // Unrotated copies land on whole pixels; the art comes at that size.
                    const int w = static_cast<int>(c.dst.width), h = static_cast<int>(c.dst.height);
                    if (w <= 0 || h <= 0) continue;
                    if (w != b.src.w || h != b.src.h) {
                        b.tex = sized.Get(b.tex, b.src, w, h);
                        b.src = {0, 0, w, h};
                    }
                }
                break;
            case tv::DrawCommand::Kind::Triangles:
                for (const tv::Vertex& v : c.vertices)
                    b.vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
                b.indices = c.indices;
                break;
        }
        out.push_back(std::move(b));
    }
    return out;
}

void Replay(SDL_Renderer* r, const std::vector<BareCall>& calls) {
    for (const BareCall& c : calls) {
        switch (c.kind) {
            case tv::DrawCommand::Kind::Clear:
                SDL_RenderSetClipRect(r, nullptr);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(r);
                break;
            case tv::DrawCommand::Kind::Clip:
                SDL_RenderSetClipRect(r, c.clipOn ? &c.clip : nullptr);
                break;
            case tv::DrawCommand::Kind::FillRect:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(r, &c.dst);
                break;
            case tv::DrawCommand::Kind::Texture:
                SDL_SetTextureBlendMode(c.tex, c.blend);
                SDL_SetTextureColorMod(c.tex, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.tex, c.color.a);
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
                    const SDL_Rect d{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), c.src.w, c.src.h};
                    SDL_RenderCopy(r, c.tex, &c.src, &d);
                } else {
                    SDL_RenderCopyExF(r, c.tex, &c.src, &c.dst, c.angle, &c.centre, c.flip);
                }
                break;
            case tv::DrawCommand::Kind::Triangles:
                if (c.tex) {
                    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(c.tex, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.tex, 255);
                }
                SDL_RenderGeometry(r, c.tex, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                   c.indices.empty() ? nullptr : c.indices.data(),
                                   static_cast<int>(c.indices.size()));
                break;
        }
    }
    SDL_RenderPresent(r);
}

// The replay changes texture state; the game's next frame must find it as it left it.
struct SavedTextureState {
    SDL_Texture* tex;
    SDL_BlendMode blend;
};
std::vector<SavedTextureState> SaveTextures(const std::vector<BareCall>& calls) {
    std::vector<SavedTextureState> out;
    for (const BareCall& c : calls) {
        if (!c.tex) continue;
        SDL_BlendMode m;
        SDL_GetTextureBlendMode(c.tex, &m);
        out.push_back({c.tex, m});
    }
    return out;
}


void BM_DrawnLevelFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    tv::test::TestHost::Options o;
    o.autoplay = true;
    o.window = true;
    o.width = w;
    o.height = h;
    tv::test::TestHost host(o);
    host.Load("DotGameScene");
    host.Step(120);  // past the start-up and the first lines
    tv::Window* win = host.runtime().window();
    auto* sdl = static_cast<SDL_Renderer*>(win->nativeRenderer());
    tv::RenderDevice& device = win->device();
    const std::string name = "drawn level " + std::to_string(w) + "x" + std::to_string(h);
    bench::Pair& pair = bench::PairFor(name, "ms", "Tovanel frame", "bare SDL replay");
    std::vector<tv::DrawCommand> cmds;
    SizedTextures sized(sdl);
    std::vector<double> ours, bare;
    double draws = 0;
    double psnr = 0;
    for (auto _ : state) {
        cmds.clear();
        device.SetRecorder(&cmds);
        auto t0 = Clock::now();
        host.Step();
        auto t1 = Clock::now();
        device.SetRecorder(nullptr);
        std::vector<BareCall> calls = ToBare(cmds, sized);
        std::vector<SavedTextureState> saved = SaveTextures(calls);
        auto t2 = Clock::now();
        Replay(sdl, calls);
        auto t3 = Clock::now();
        for (const SavedTextureState& s : saved) SDL_SetTextureBlendMode(s.tex, s.blend);
        if (ours.size() == 300) {
            // Once per run, outside the timings: the replay must show the game's picture.
            state.PauseTiming();
            device.SetRecorder(&cmds);
            cmds.clear();
            host.Step();
            device.SetRecorder(nullptr);
            tv::Image game = win->ReadPixels();
            calls = ToBare(cmds, sized);
            saved = SaveTextures(calls);
            Replay(sdl, calls);
            for (const SavedTextureState& s : saved) SDL_SetTextureBlendMode(s.tex, s.blend);
            psnr = tv::Psnr(game, win->ReadPixels());
            state.ResumeTiming();
        }
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        bare.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        draws += static_cast<double>(cmds.size());
    }
    state.counters["ours_ms"] = bench::Median(ours);
    state.counters["bare_ms"] = bench::Median(bare);
    state.counters["ratio"] = bench::Median(ours) / std::max(1e-9, bench::Median(bare));
    state.counters["replay_psnr_db"] = psnr;
    state.counters["calls"] = draws / static_cast<double>(ours.size());
    pair.ours.insert(pair.ours.end(), ours.begin(), ours.end());
    pair.bare.insert(pair.bare.end(), bare.begin(), bare.end());
}
// Thirty seconds of play per size: climbs, deaths and replays included.
BENCHMARK(BM_DrawnLevelFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1800)
    ->Unit(benchmark::kMillisecond);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
