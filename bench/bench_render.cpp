// Frame cost of 300 rotated, tinted sprites on the headless software renderer at
// 540x960: the render system's draw against the same sprites drawn with bare
// SDL_RenderCopyEx calls. Prints the medians and their ratio at the end.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace {

constexpr int kSprites = 300;
constexpr int kTextures = 4;
constexpr int kTexSize = 48;

struct BareSprite {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;
    SDL_Color tint;
};

struct World {
    std::unique_ptr<tv::Window> window;
    std::unique_ptr<tv::Engine> engine;
    std::unique_ptr<tv::RenderSystem> render;
    std::vector<std::shared_ptr<tv::Texture>> textures;
    std::vector<SDL_Texture*> bareTextures;
    std::vector<BareSprite> bare;
    ~World() {
        for (SDL_Texture* t : bareTextures) SDL_DestroyTexture(t);
        render.reset();
        engine.reset();
        textures.clear();
        window.reset();
    }
};

World& GetWorld() {
    static World* w = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto* world = new World();
        std::string error;
        world->window = tv::Window::Create({}, &error);
        if (!world->window) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            std::exit(1);
        }
        world->engine = std::make_unique<tv::Engine>();
        world->render = std::make_unique<tv::RenderSystem>(*world->engine, world->window.get());
        world->engine->AddSystem(world->render.get());
        tv::Engine& engine = *world->engine;
        engine.scenes().Register("Bench", [](tv::Scene&) {});
        engine.scenes().LoadScene("Bench");
        engine.Tick(1.0 / 60);
        tv::Scene& scene = *engine.scenes().activeScene();
        tv::GameObject* camGo = scene.CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        tv::Camera* cam = camGo->AddComponent<tv::Camera>();
        cam->SetOrthographicSize(4.8f);

        SDL_Renderer* sdl = static_cast<SDL_Renderer*>(world->window->nativeRenderer());
        // Soft round blobs with alpha, one hue per texture.
        for (int t = 0; t < kTextures; ++t) {
            std::vector<uint8_t> px(kTexSize * kTexSize * 4);
            for (int y = 0; y < kTexSize; ++y)
                for (int x = 0; x < kTexSize; ++x) {
                    float dx = (x + 0.5f) / kTexSize - 0.5f, dy = (y + 0.5f) / kTexSize - 0.5f;
                    float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f);
                    uint8_t* p = &px[(y * kTexSize + x) * 4];
                    p[0] = static_cast<uint8_t>(255 - t * 50);
                    p[1] = static_cast<uint8_t>(80 + t * 40);
                    p[2] = static_cast<uint8_t>(60 * t);
                    p[3] = static_cast<uint8_t>(a * 255);
                }
            world->textures.push_back(tv::Texture::FromPixels(kTexSize, kTexSize, px.data()));
            SDL_Texture* bt = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
            SDL_UpdateTexture(bt, nullptr, px.data(), kTexSize * 4);
            SDL_SetTextureBlendMode(bt, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(bt, SDL_ScaleModeLinear);  // sprites filter bilinearly by default
            world->bareTextures.push_back(bt);
        }
        std::vector<std::shared_ptr<tv::Sprite>> sprites;
        for (auto& t : world->textures) sprites.push_back(tv::Sprite::Create(t, {}, {0.5f, 0.5f}, 100));

        tv::Random rnd(1234);
        for (int i = 0; i < kSprites; ++i) {
            tv::GameObject* go = scene.CreateGameObject("S");
            float x = rnd.Range(-2.5f, 2.5f), y = rnd.Range(-4.6f, 4.6f), rot = rnd.Range(0.0f, 360.0f);
            float scale = rnd.Range(0.6f, 1.6f);
            tv::Color tint = rnd.ColorHSV(0, 1, 0.3f, 1, 0.6f, 1, 0.6f, 1);
            go->transform()->SetPosition({x, y, 0});
            go->transform()->SetRotation(rot);
            go->transform()->SetLocalScale({scale, scale, 1});
            auto* sr = go->AddComponent<tv::SpriteRenderer>(sprites[i % kTextures]);
            sr->SetColor(tint);
            sr->SetSortingOrder(i % 7);
            // The same sprite for the bare loop: 100 px per unit, y down, clockwise angle.
            float size = kTexSize * scale;
            float sx = 270 + x * 100, sy = 480 - y * 100;
            world->bare.push_back({world->bareTextures[i % kTextures],
                                   {sx - size / 2, sy - size / 2, size, size},
                                   -rot,
                                   {tv::Color::ToByte(tint.r), tv::Color::ToByte(tint.g), tv::Color::ToByte(tint.b),
                                    tv::Color::ToByte(tint.a)}});
        }
        engine.Tick(1.0 / 60);  // wake everything, upload textures
        return world;
    }();
    return *w;
}

void BM_RenderSystemFrame(benchmark::State& state) {
    World& w = GetWorld();
    w.render->SetRotatedQuadPath(state.range(0) ? tv::RotatedQuadPath::Geometry : tv::RotatedQuadPath::Copy);
    SDL_Renderer* sdl = static_cast<SDL_Renderer*>(w.window->nativeRenderer());
    for (auto _ : state) {
        w.render->DrawFrame();
        SDL_RenderFlush(sdl);  // the software renderer rasterises queued commands here
    }
    state.counters["drawn"] = w.render->lastDrawnCount();
}
BENCHMARK(BM_RenderSystemFrame)->Arg(0)->Arg(1)->ArgName("geometry")->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BareSdlRenderCopyEx(benchmark::State& state) {
    World& w = GetWorld();
    SDL_Renderer* sdl = static_cast<SDL_Renderer*>(w.window->nativeRenderer());
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 48, 77, 120, 255);
        SDL_RenderClear(sdl);
        for (const BareSprite& s : w.bare) {
            SDL_SetTextureColorMod(s.tex, s.tint.r, s.tint.g, s.tint.b);
            SDL_SetTextureAlphaMod(s.tex, s.tint.a);
            SDL_RenderCopyExF(sdl, s.tex, nullptr, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl);
    }
}
BENCHMARK(BM_BareSdlRenderCopyEx)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the medians so that the ratio can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto bare = reporter.medians.find("BM_BareSdlRenderCopyEx");
    if (bare != reporter.medians.end() && bare->second > 0) {
        for (auto& [name, ms] : reporter.medians) {
            if (name == bare->first) continue;
            std::printf("%s: median %.3f ms, bare SDL %.3f ms, ratio %.3f\n", name.c_str(), ms, bare->second,
                        ms / bare->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
