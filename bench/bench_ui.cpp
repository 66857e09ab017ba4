// UI frame costs at 540 x 960, headless: one canvas of 300 controls (250 images,
// a third of them 9-sliced, and 50 texts) in layout groups.
//  - BM_UiLayoutAndRaycast: the layout pass plus one raycast of the pointer.
//  - BM_UiDraw: drawing the canvas through the UI (batched triangles).
//  - BM_BareSdlDraw: the same rectangles with the same texture sizes drawn by
//    plain SDL calls (one copy per quad, nine per sliced image, fill rects).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace tv;

namespace {

// Builds one headless UI scene and keeps a second, flat description of it for plain SDL, so that
// the UI benchmarks and the bare one work on the same picture. Construction runs the engine until
// the canvas is laid out and its texts are rendered, then MakeBare walks the canvas entries and
// turns them into ready rectangles, colours and copied textures. The benchmarks share one instance
// and repeat only layout, raycast or drawing, so the setup stays out of their timed loops.
struct World {
    // Members are destroyed in reverse order, so the engine outlives the systems built on it, and
    // the window outlives the RenderSystem that was given its device.
    Engine engine;
    std::unique_ptr<Window> window;
    Input input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<RenderSystem> render;
    Canvas* canvas = nullptr;

    // What the bare SDL run draws: one entry per UI quad or slice.
    struct Bare {
        SDL_Texture* tex;  // null: fill
        // Pixels within tex; left empty and unread when tex is null.
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color color;
    };
    std::vector<Bare> bare;
    // Textures made by Copy, freed in the destructor. Entries in bare only borrow them, and many
    // entries can share one.
    std::vector<SDL_Texture*> owned;

    // The order matters: Build must have set canvas, and DrawOverlay must have rendered the texts,
    // before MakeBare reads either.
    World() {
        // Set before the window is created, because SDL reads the variable when its video part
        // starts; the final 1 replaces a value from the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions o;
        o.headless = true;
        window = Window::Create(o);
        input.Install(engine);
        events = std::make_unique<EventSystem>(engine);
        engine.AddSystem(events.get());
        ui = std::make_unique<UiSystem>(engine);
        engine.AddSystem(ui.get());
        render = std::make_unique<RenderSystem>(engine, &window->device());
        ui->Attach(*render);
        // The callback keeps this, so the World has to stay at its address; W() holds it as a
        // static.
        engine.scenes().Register("Bench", [this](Scene& s) { Build(s); });
        engine.scenes().LoadScene("Bench");
        engine.Tick(1.0 / 60);
        engine.Tick(1.0 / 60);
        ui->LayoutNow();
        ui->DrawOverlay(window->device());  // renders the texts once
        MakeBare();
    }
    // The body runs before any member is destroyed, so the renderer still exists when its textures
    // are freed and the systems are still there while the scenes unload.
    ~World() {
        for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
        engine.scenes().UnloadAll();
    }

    // Opaque RGBA pixels whose red rises by one per pixel and wraps at 256. Green is seed * 3, cut
    // to a byte: seed 90 gives 270, stored as 14.
    static std::shared_ptr<Texture> Pattern(int w, int h, uint8_t seed) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) {
            px[i * 4] = static_cast<uint8_t>(seed + i);
            px[i * 4 + 1] = static_cast<uint8_t>(seed * 3);
            px[i * 4 + 2] = 200;
            px[i * 4 + 3] = 255;
        }
        return Texture::FromPixels(w, h, px.data(), true);
    }

    void Build(Scene& s) {
        GameObject* cgo = s.CreateGameObject("Canvas");
        canvas = cgo->AddComponent<Canvas>();
        cgo->AddComponent<CanvasScaler>();
        cgo->AddComponent<GraphicRaycaster>();
        RectTransform* col = RectTransform::Of(s.CreateGameObject("Column", cgo->transform()));
        col->Stretch();
        auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->spacing = 4;
        v->padding = {10, 10, 10, 10};
        auto plain = Sprite::Create(Pattern(32, 32, 10));
        auto sliced = Sprite::Create(Pattern(48, 48, 90), {}, {0.5f, 0.5f}, 100, SpriteBorder{12, 12, 12, 12});
        // 25 rows of 12 give 300 controls. Columns 4 and 9 are texts, which leaves 250 images.
        for (int r = 0; r < 25; ++r) {
            RectTransform* row = RectTransform::Of(s.CreateGameObject("Row", col->transform()));
            auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            h->spacing = 4;
            for (int i = 0; i < 12; ++i) {
                GameObject* go = s.CreateGameObject("Item", row->transform());
                RectTransform::Of(go);
                if (i == 4 || i == 9) {
                    auto* t = go->AddComponent<Text>();
                    // Numbers the labels without gaps: row 0 has 0 and 1, row 24 has 48 and 49.
                    t->SetText("Label " + std::to_string(r * 2 + (i == 9)));
                    t->fontSize = 28;
                } else {
                    auto* img = go->AddComponent<UIImage>();
                    // As 12 is a multiple of 3, the kind depends on the column alone. Each row
                    // gets three images without a sprite, three plain ones and four sliced ones.
                    int kind = (r * 12 + i) % 3;
                    if (kind == 1) img->SetSprite(plain);
                    if (kind == 2) {
                        img->SetSprite(sliced);
                        img->type = UIImage::Type::Sliced;
                    }
                    img->SetColor(Color::FromHSV(static_cast<float>(i) / 12, 0.5f, 0.9f));
                }
            }
        }
    }

    SDL_Texture* Copy(const Texture& t) {
        auto* r = static_cast<SDL_Renderer*>(window->device().native());
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        // Without readable pixels the copy is filled with the byte 200; its size, and so the area
        // to sample, stays the same.
        std::vector<uint8_t> px(static_cast<size_t>(t.width()) * t.height() * 4, 200);
        if (const Image* img = t.pixels()) px = img->rgba;
        SDL_UpdateTexture(tex, nullptr, px.data(), t.width() * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the UI textures are filtered
        owned.push_back(tex);
        return tex;
    }

    // Keeps the order of the canvas entries. A sliced image becomes nine records, any other image
    // one, and a text one if it has a texture.
    void MakeBare() {
        float H = static_cast<float>(window->device().height());
        std::vector<std::pair<const Texture*, SDL_Texture*>> copies;
        // One SDL texture per source texture, so images that share a sprite share the copy too.
        // The linear search runs only during setup.
        auto copyOf = [&](const Texture* t) {
            for (auto& [k, v] : copies)
                if (k == t) return v;
            SDL_Texture* c = Copy(*t);
            copies.emplace_back(t, c);
            return c;
        };
        for (const Canvas::Entry& e : canvas->entries()) {
            Graphic* g = e.graphic.get();
            Vec2 bl = e.world.Apply({e.rect.x, e.rect.y}), tr = e.world.Apply({e.rect.xMax(), e.rect.yMax()});
            // The canvas measures y upwards and SDL downwards, so the top edge is flipped: with H
            // = 960, a top at 950 becomes y = 10.
            SDL_FRect dst{bl.x, H - tr.y, tr.x - bl.x, tr.y - bl.y};
            Color c = g->color();
            SDL_Color col{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
            if (auto* t = dynamic_cast<Text*>(g)) {
                const Texture* tex = t->renderedTexture();
                if (!tex) continue;
                float s = canvas->scaleFactor();
                // Texture pixels over the scale factor give canvas units, and the rect's pixels
                // per unit bring them to the screen: 120 pixels at scale 2 are 60 units, and at 2
                // pixels per unit 120 again. The rect's own size must not be zero.
                dst.w = tex->width() / s * (tr.x - bl.x) / e.rect.width;
                dst.h = tex->height() / s * (tr.y - bl.y) / e.rect.height;
                bare.push_back({copyOf(tex), {0, 0, tex->width(), tex->height()}, dst, col});
            } else if (auto* img = dynamic_cast<UIImage*>(g)) {
                if (!img->sprite()) {
                    bare.push_back({nullptr, {}, dst, col});
                } else if (img->type == UIImage::Type::Sliced) {
                    SDL_Texture* tex = copyOf(img->sprite()->texture().get());
                    // b has to equal the border given to the sliced sprite in Build. The texture
                    // is taken as square, since w also serves as its height.
                    int w = img->sprite()->texture()->width(), b = 12;
                    float k = (tr.x - bl.x) / e.rect.width;  // canvas unit -> pixels
                    // Corners keep their size and the middle stretches: with k = 1, a width of 100
                    // is cut at 0, 12, 88 and 100, while the 48-pixel texture is cut at 0, 12, 36
                    // and 48.
                    float xs[4] = {dst.x, dst.x + b * k, dst.x + dst.w - b * k, dst.x + dst.w};
                    float ys[4] = {dst.y, dst.y + b * k, dst.y + dst.h - b * k, dst.y + dst.h};
                    int us[4] = {0, b, w - b, w};
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i)
                            bare.push_back({tex, {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]},
                                            {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, col});
                } else {
                    SDL_Texture* tex = copyOf(img->sprite()->texture().get());
                    int w = img->sprite()->texture()->width();
                    // The source is w by w, which covers the whole texture only because the plain
                    // pattern is square.
                    bare.push_back({tex, {0, 0, w, w}, dst, col});
                }
            }
        }
    }

    void Flush() {
        // Renderers queue commands; make each run pay for its own drawing.
        SDL_RenderFlush(static_cast<SDL_Renderer*>(window->device().native()));
    }
};

// Built on the first call, which each benchmark makes ahead of its timed loop.
World& W() {
    static World w;
    return w;
}

void BM_UiLayoutAndRaycast(benchmark::State& state) {
    World& w = W();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        w.ui->LayoutNow();
        // The middle of the 540 x 960 screen. The vector is reused, so its storage can carry over
        // between runs.
        w.events->RaycastAll({270, 480}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["entries"] = static_cast<double>(w.canvas->entries().size());
}

void BM_UiDraw(benchmark::State& state) {
    World& w = W();
    RenderDevice& d = w.window->device();
    for (auto _ : state) {
        d.Clear(Color::Black());
        w.ui->DrawOverlay(d);
        w.Flush();
    }
    state.counters["drawCalls"] = w.ui->lastBatches();
}

void BM_BareSdlDraw(benchmark::State& state) {
    World& w = W();
    auto* r = static_cast<SDL_Renderer*>(w.window->device().native());
    for (auto _ : state) {
        // Needed in every pass, because the fills below leave their own colour behind and the
        // clear would use it.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const World::Bare& b : w.bare) {
            if (b.tex) {
                // The tint belongs to the texture, not to the copy call, so it is set again for
                // each quad that shares the texture.
                SDL_SetTextureColorMod(b.tex, b.color.r, b.color.g, b.color.b);
                SDL_SetTextureAlphaMod(b.tex, b.color.a);
                SDL_RenderCopyF(r, b.tex, &b.src, &b.dst);
            } else {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, b.color.r, b.color.g, b.color.b, b.color.a);
                SDL_RenderFillRectF(r, &b.dst);
            }
        }
        w.Flush();
    }
    // Counts the copies and fills issued per frame, without the clear.
    state.counters["drawCalls"] = static_cast<double>(w.bare.size());
}

}  // namespace

// Nine repetitions, reported only as aggregates such as the median and the deviation.
BENCHMARK(BM_UiLayoutAndRaycast)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
// Interleaved repetitions so both drawing runs see the same machine state.
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
