// Frame cost of 300 rotated, tinted sprites on the headless software renderer at
// 540x960, each paired in the same run (interleaved frame by frame) with bare SDL
// drawing the same sprites:
//  - copy path: the render system's draw with rotated quads as SDL copies, against
//    one SDL_RenderCopyExF per sprite;
//  - geometry path (the default): rotated quads as two textured triangles, against
//    one SDL_RenderGeometry call per sprite with the same corners and tint.
// The medians and their ratios are printed after the table.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Paired.h"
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

// Each of the 4 textures serves 300 / 4 = 75 sprites, so colour state set on a texture is shared
// by 75 sprites.
constexpr int kSprites = 300;
constexpr int kTextures = 4;
constexpr int kTexSize = 48;

// Holds one sprite in both forms, worked out in advance so that the timed bare loops do nothing
// but make SDL calls. `tex` is borrowed from World::bareTextures.
struct BareSprite {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;
    SDL_Color tint;
    SDL_Vertex quad[4];  // the same sprite as two triangles, corners clockwise from top-left
};

struct World {
    std::unique_ptr<tv::Window> window;
    std::unique_ptr<tv::Engine> engine;
    std::unique_ptr<tv::RenderSystem> render;
    std::vector<std::shared_ptr<tv::Texture>> textures;
    std::vector<SDL_Texture*> bareTextures;
    std::vector<BareSprite> bare;
    // The bare textures belong to the window's renderer, so they must be destroyed while it still
    // exists; the window therefore goes last.
    ~World() {
        for (SDL_Texture* t : bareTextures) SDL_DestroyTexture(t);
        render.reset();
        engine.reset();
        textures.clear();
        window.reset();
    }
};

// Builds the world on the first call and keeps it for the rest of the process, so both benchmark
// arguments draw the same sprites on the same renderer.
World& GetWorld() {
    static World* w = [] {
        // SDL picks its video driver when video starts, so this must come before the window is
        // created. The final 1 replaces a value already set in the environment.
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
        // The engine gets a raw pointer; World keeps ownership of the render system.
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
        // Half the view height in units: 9.6 units over 960 pixels gives the 100 pixels per unit
        // that the bare coordinates below rely on. Changing one without the other makes the two
        // sides draw different sizes.
        cam->SetOrthographicSize(4.8f);

        SDL_Renderer* sdl = static_cast<SDL_Renderer*>(world->window->nativeRenderer());
        // Soft round blobs with alpha, one hue per texture.
        for (int t = 0; t < kTextures; ++t) {
            std::vector<uint8_t> px(kTexSize * kTexSize * 4);
            for (int y = 0; y < kTexSize; ++y)
                for (int x = 0; x < kTexSize; ++x) {
                    // Samples at pixel centres, in a range of -0.5 to 0.5. Alpha falls linearly to
                    // 0 at the inscribed circle: pixel (24, 24) lies about 0.0147 from the centre,
                    // giving a = 0.97 and a stored alpha of 247, while the corners would go
                    // negative and are clamped to 0.
                    float dx = (x + 0.5f) / kTexSize - 0.5f, dy = (y + 0.5f) / kTexSize - 0.5f;
                    float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f);
                    uint8_t* p = &px[(y * kTexSize + x) * 4];
                    p[0] = static_cast<uint8_t>(255 - t * 50);
                    p[1] = static_cast<uint8_t>(80 + t * 40);
                    p[2] = static_cast<uint8_t>(60 * t);
                    p[3] = static_cast<uint8_t>(a * 255);
                }
            world->textures.push_back(tv::Texture::FromPixels(kTexSize, kTexSize, px.data()));
            // RGBA32 means the bytes lie in R, G, B, A order on any endianness, matching how `px`
            // is filled.
            SDL_Texture* bt = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
            SDL_UpdateTexture(bt, nullptr, px.data(), kTexSize * 4);
            SDL_SetTextureBlendMode(bt, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(bt, SDL_ScaleModeLinear);  // sprites filter bilinearly by default
            world->bareTextures.push_back(bt);
        }
        std::vector<std::shared_ptr<tv::Sprite>> sprites;
        // The centred pivot matches SDL's default rotation centre, used by the bare copies. At 100
        // pixels per unit an unscaled sprite is 0.48 units wide.
        for (auto& t : world->textures) sprites.push_back(tv::Sprite::Create(t, {}, {0.5f, 0.5f}, 100));

        // The fixed seed repeats the same layout on each run. Adding or reordering draws from
        // `rnd` changes the scene, and so the cost being compared.
        tv::Random rnd(1234);
        for (int i = 0; i < kSprites; ++i) {
            tv::GameObject* go = scene.CreateGameObject("S");
            // The view reaches 2.7 units sideways and 4.8 up and down, so every centre is on
            // screen, though a large sprite near the border can be partly cut off.
            float x = rnd.Range(-2.5f, 2.5f), y = rnd.Range(-4.6f, 4.6f), rot = rnd.Range(0.0f, 360.0f);
            float scale = rnd.Range(0.6f, 1.6f);
            tv::Color tint = rnd.ColorHSV(0, 1, 0.3f, 1, 0.6f, 1, 0.6f, 1);
            go->transform()->SetPosition({x, y, 0});
            go->transform()->SetRotation(rot);
            go->transform()->SetLocalScale({scale, scale, 1});
            auto* sr = go->AddComponent<tv::SpriteRenderer>(sprites[i % kTextures]);
            sr->SetColor(tint);
            // 7 and the 4 textures share no factor, so each sorting order mixes all the textures:
            // order 0 takes sprites 0, 7, 14 and 21, with textures 0, 3, 2 and 1.
            sr->SetSortingOrder(i % 7);
            // The same sprite for the bare loop: 100 px per unit, y down, clockwise angle.
            float size = kTexSize * scale;
            // World (0, 0) is the middle of the 540x960 screen; for example (1, 2) lands at pixel
            // (370, 280).
            float sx = 270 + x * 100, sy = 480 - y * 100;
            // The rectangle is unrotated and given by its top-left corner. The angle is negated
            // because SDL turns clockwise for positive degrees.
            BareSprite b{world->bareTextures[i % kTextures],
                         {sx - size / 2, sy - size / 2, size, size},
                         -rot,
                         {tv::Color::ToByte(tint.r), tv::Color::ToByte(tint.g), tv::Color::ToByte(tint.b),
                          tv::Color::ToByte(tint.a)},
                         {}};
            // Counter-clockwise in the world is clockwise on a y-down screen.
            const float rad = rot * tv::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad), hs = size / 2;
            const float corner[4][2] = {{-hs, -hs}, {hs, -hs}, {hs, hs}, {-hs, hs}};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                const float cx = corner[k][0], cy = corner[k][1];
                // Rotates the corner about the sprite's centre. At 90 degrees cs = 0 and sn = 1,
                // so the top-left corner (-24, -24) of an unscaled sprite moves to (-24, 24), the
                // bottom-left: a counter-clockwise turn as seen on screen.
                b.quad[k] = {{sx + cx * cs + cy * sn, sy - cx * sn + cy * cs}, b.tint, {uv[k][0], uv[k][1]}};
            }
            world->bare.push_back(b);
        }
        engine.Tick(1.0 / 60);  // wake everything, upload textures
        return world;
    }();
    return *w;
}

using Clock = std::chrono::steady_clock;

void BareCopies(SDL_Renderer* sdl, const World& w) {
    SDL_SetRenderDrawColor(sdl, 48, 77, 120, 255);
    SDL_RenderClear(sdl);
    for (const BareSprite& s : w.bare) {
        // Modulation is stored on the shared texture, so it has to be set again before each copy;
        // otherwise a sprite would take the tint of the previous one using that texture.
        SDL_SetTextureColorMod(s.tex, s.tint.r, s.tint.g, s.tint.b);
        SDL_SetTextureAlphaMod(s.tex, s.tint.a);
        SDL_RenderCopyExF(sdl, s.tex, nullptr, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
    }
    // Runs the queued copies before the caller reads the clock. Without it their cost would slip
    // into the next timed engine frame.
    SDL_RenderFlush(sdl);
}

void BareGeometry(SDL_Renderer* sdl, const World& w) {
    // Two triangles sharing the diagonal from top-left (0) to bottom-right (2).
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawColor(sdl, 48, 77, 120, 255);
    SDL_RenderClear(sdl);
    for (const BareSprite& s : w.bare) {
        // The tint travels in the vertices here, so the texture's own modulation is put back to
        // neutral; BareCopies leaves the last sprite's tint on it.
        SDL_SetTextureColorMod(s.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(s.tex, 255);
        SDL_RenderGeometry(sdl, s.tex, s.quad, 4, kIdx, 6);
    }
    SDL_RenderFlush(sdl);
}

// Argument 0 measures the copy path and 1 the geometry path. Alternating engine and bare frames
// exposes both to the same changes in machine load.
void BM_Sprites300(benchmark::State& state) {
    World& w = GetWorld();
    const bool geometry = state.range(0) != 0;
    // The world outlives each run, so the path must be chosen every time or the previous run's
    // setting would stay.
    w.render->SetRotatedQuadPath(geometry ? tv::RotatedQuadPath::Geometry : tv::RotatedQuadPath::Copy);
    SDL_Renderer* sdl = static_cast<SDL_Renderer*>(w.window->nativeRenderer());
    bench::Pair& pair =
        geometry
            ? bench::PairFor("300 sprites, geometry path", "ms", "render system", "bare SDL_RenderGeometry")
            : bench::PairFor("300 sprites, copy path", "ms", "render system", "bare SDL_RenderCopyExF");
    for (auto _ : state) {
        auto t0 = Clock::now();
        w.render->DrawFrame();
        SDL_RenderFlush(sdl);  // the software renderer rasterises queued commands here
        auto t1 = Clock::now();
        if (geometry)
            BareGeometry(sdl, w);
        else
            BareCopies(sdl, w);
        auto t2 = Clock::now();
        // t1 both ends the engine's span and starts the bare one. The benchmark's own time covers
        // the two together, so only these pairs tell them apart.
        pair.ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        pair.bare.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Shows beside the timings how many sprites the last engine frame really drew.
    state.counters["drawn"] = w.render->lastDrawnCount();
}
// The fixed count gives 400 engine and 400 bare samples per path for the medians.
BENCHMARK(BM_Sprites300)->Arg(0)->Arg(1)->ArgName("geometry")->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
