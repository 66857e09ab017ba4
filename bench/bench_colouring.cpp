// The colouring scene at 1080 x 1920 on the software renderer, beside one bare SDL copy of
// a full-screen texture in the same run:
//   - opening a 90-area picture (scene built, images decoded and uploaded, first frame drawn),
//     with the longest frame of the opening, paired with the same opening done by the bare
//     libraries (its view file parsed, its images decoded by SDL_image and uploaded, one
//     frame of them drawn by SDL);
//   - a tap, from the pointer's release to the paint decision (the pixel test, the rules);
//   - a frame of the idle view (nothing animating);
//   - a frame while an area animates, zoomed in to the view's largest scale.
// The 90-area picture is built at start from a drawing made here: 45 tiles, a disc on each.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchPictures.h"
#include "Paired.h"
#include "BuildRun.h"
#include "colouring/ColorArea.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/PictureZoom.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Window.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "host/TestHost.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 1080, kH = 1920;
constexpr int kMeadow = 1;

const char* kColours[12] = {"#2E4057", "#048A81", "#54C6EB", "#8EE3EF", "#F4D35E", "#EE964B",
                            "#F95738", "#A23B72", "#6B4E71", "#C9CBA3", "#3B8B5A", "#FFE1A8"};

// 45 tiles of a 9 x 5 grid, each with a disc on it: 90 areas in 12 colours.
std::string MeadowSvg() {
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1080 1350\" width=\"1080\" "
        "height=\"1350\">\n";
    const float x0 = 40, y0 = 40, cw = 1000.0f / 9, ch = 1270.0f / 5;
    int n = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c, ++n)
            s += "<rect id=\"tile_" + std::to_string(n) + "\" fill=\"" + kColours[n % 12] + "\" x=\"" +
                 std::to_string(x0 + c * cw) + "\" y=\"" + std::to_string(y0 + r * ch) + "\" width=\"" +
                 std::to_string(cw) + "\" height=\"" + std::to_string(ch) + "\"/>\n";
    n = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c, ++n)
            s += "<circle id=\"disc_" + std::to_string(n) + "\" fill=\"" + kColours[(n + 5) % 12] +
                 "\" cx=\"" + std::to_string(x0 + (c + 0.5f) * cw) + "\" cy=\"" +
                 std::to_string(y0 + (r + 0.5f) * ch) + "\" r=\"" + std::to_string(cw * 0.34f) + "\"/>\n";
    return s + "</svg>\n";
}

struct World {
    fs::path root, generated;
    std::unique_ptr<tv::test::TestHost> host;
    std::string name = "Meadow90";
    SDL_Texture* bare = nullptr;

    World() {
        root =
            fs::temp_directory_path() / ("tovanel-bench-colouring-" + std::to_string(std::random_device{}()));
        generated = tv::bench::BuildPictureSet(root, name, MeadowSvg(), 12);

        tv::test::TestHost::Options ho;
        ho.window = true;
        ho.width = kW;
        ho.height = kH;
        ho.audio = false;
        host = std::make_unique<tv::test::TestHost>(ho);
        host->paths().SetGeneratedDir(generated);
        // The start read the build's pictures; this run's list has the 90-area one.
        if (tv::ColorizersProgression* p = tv::ColorizersProgression::Instance.get())
            p->colorizers = tv::PictureDefinitions::LoadAll(generated / "pictures");
        // The picture downloaded and every colour collected.
        const fs::path to = host->dataDir() / "BundleNResDir" / name;
        fs::create_directories(to);
        for (const auto& f : fs::directory_iterator(generated / "picture_server" / ("tovanel_wabA_" + name)))
            fs::copy_file(f.path(), to / f.path().filename());
        host->settings().SetInt(name + "_pic", 1);
        host->settings().SetInt("zoomTutShown", 1);
        host->settings().SetInt("lastActiveCol", kMeadow);

        SDL_Renderer* r = static_cast<SDL_Renderer*>(host->engine().Get<tv::Window>()->nativeRenderer());
        bare = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kW, kH);
        std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        SDL_UpdateTexture(bare, nullptr, px.data(), kW * 4);
    }
    ~World() {
        if (bare) SDL_DestroyTexture(bare);
        host.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A fresh visit: every colour collected, nothing painted.
    void ResetState() {
        for (const auto& f : fs::directory_iterator(host->dataDir()))
            if (f.path().extension() == ".xml") fs::remove(f.path());
        if (tv::ColorizersProgression* p = tv::ColorizersProgression::Instance.get()) {
            p->colorizerToShowIndex = kMeadow;
            tv::Colorizer pic = *p->colorizers[kMeadow];
            for (auto& c : pic.colorInds) c.done = true;
            tv::Files::WriteAtomic(host->dataDir() / ("Colorizer_" + name + ".xml"), pic.StateXmlText());
        }
    }
    tv::ColorizerSceneManager* manager() {
        return host->scene().FindObjectOfType<tv::ColorizerSceneManager>();
    }
    tv::UIPictureColorizer* view() {
        tv::ColorizerSceneManager* m = manager();
        return m ? m->currentUIPicColorizer.get() : nullptr;
    }
    tv::PictureComposite* backing() {
        return view() ? view()->GetComponent<tv::PictureComposite>() : nullptr;
    }
    // Opens the picture; the time until its first whole frame, and the longest frame on the way.
    double Open(double* longest) {
        ResetState();
        const auto t0 = std::chrono::steady_clock::now();
        auto last = t0;
        double worst = 0;
        host->Load("ColorizerScene");
        const auto giveUp = t0 + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            const auto now = std::chrono::steady_clock::now();
            worst = std::max(worst, std::chrono::duration<double>(now - last).count());
            last = now;
            if (backing() && backing()->ready()) break;
            host->Step();
        }
        const auto end = std::chrono::steady_clock::now();
        worst = std::max(worst, std::chrono::duration<double>(end - last).count());
        if (longest) *longest = worst;
        return std::chrono::duration<double>(end - t0).count();
    }
    void Settle() {
        for (int i = 0; i < 900 && view()->Animating(); ++i) host->Step();
        host->Step(2);
    }
};


// The opening with nothing of ours: the view file read and parsed, every image of the texture
// archive and the outline decoded by SDL_image and made textures, one frame of them drawn.
// The archive's bytes are read once, as the game keeps an archive it has read.
struct BareOpening {
    std::vector<uint8_t> archive;
    std::vector<std::pair<size_t, size_t>> pngs;  // offset and size of each entry
    fs::path outline, view;

    BareOpening(const fs::path& archiveFile, fs::path outlineFile, fs::path viewFile)
        : outline(std::move(outlineFile)), view(std::move(viewFile)) {
        std::ifstream in(archiveFile, std::ios::binary);
        archive.assign(std::istreambuf_iterator<char>(in), {});
        // ustar: a 512-byte header (size in octal at 124), the data padded to 512.
        for (size_t at = 0; at + 512 <= archive.size() && archive[at] != 0;) {
            const std::string octal(reinterpret_cast<const char*>(&archive[at + 124]), 11);
            const size_t size = std::stoul(octal, nullptr, 8);
            pngs.emplace_back(at + 512, size);
            at += 512 + (size + 511) / 512 * 512;
        }
    }
    double Open(SDL_Renderer* r) const {
        const auto t0 = std::chrono::steady_clock::now();
        std::ifstream v(view);
        const nlohmann::json parsed = nlohmann::json::parse(v, nullptr, false);
        benchmark::DoNotOptimize(parsed.size());
        std::vector<SDL_Texture*> textures;
        auto upload = [&](SDL_Surface* s) {
            if (!s) return;
            textures.push_back(SDL_CreateTextureFromSurface(r, s));
            SDL_FreeSurface(s);
        };
        for (const auto& [offset, size] : pngs)
            upload(IMG_Load_RW(SDL_RWFromConstMem(&archive[offset], static_cast<int>(size)), 1));
        upload(IMG_Load(outline.string().c_str()));
        SDL_RenderClear(r);
        for (SDL_Texture* t : textures) SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderFlush(r);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        return secs;
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_BareSdlFullScreenCopy(benchmark::State& state) {
    World& w = TheWorld();
    SDL_Renderer* r = static_cast<SDL_Renderer*>(w.host->engine().Get<tv::Window>()->nativeRenderer());
    for (auto _ : state) {
        SDL_RenderCopy(r, w.bare, nullptr, nullptr);
        SDL_RenderFlush(r);  // the software renderer draws queued commands here
    }
}
BENCHMARK(BM_BareSdlFullScreenCopy)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_OpenPicture90(benchmark::State& state) {
    World& w = TheWorld();
    const tv::Colorizer& pic = *tv::ColorizersProgression::Instance->colorizers[kMeadow];
    const BareOpening bare(w.host->dataDir() / "BundleNResDir" / w.name / (w.name + "TexAndr.unity3d"),
                           w.generated / "images_colorizer" / (std::to_string(kMeadow) + w.name) /
                               (pic.myOutlinePicName + ".png"),
                           w.generated / "ColPicUI" / (pic.uiMyPicPrefName + ".json"));
    bench::Pair& pair =
        bench::PairFor("opening a 90-area picture", "ms", "Tovanel", "bare SDL_image + SDL + json");
    SDL_Renderer* r = static_cast<SDL_Renderer*>(w.host->engine().Get<tv::Window>()->nativeRenderer());
    double longest = 0, worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.host->Load("Empty");
        pair.bare.push_back(bare.Open(r) * 1000);
        state.ResumeTiming();
        const double secs = w.Open(&longest);
        state.SetIterationTime(secs);
        pair.ours.push_back(secs * 1000);
        worst = std::max(worst, longest);
    }
    state.counters["bare_images"] = static_cast<double>(bare.pngs.size() + 1);
    state.counters["areas"] = static_cast<double>(w.view() ? w.view()->colorAreas.size() : 0);
    state.counters["longest_frame_ms"] = worst * 1000;
}
BENCHMARK(BM_OpenPicture90)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TapToPaintDecision(benchmark::State& state) {
    World& w = TheWorld();
    w.Open(nullptr);
    w.Settle();
    std::vector<size_t> left;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tv::UIPictureColorizer* v = w.view();
        if (left.empty()) {
            // The next colour with areas left (or a new visit when none is).
            if (!v || v->forPaletteColors.empty() || w.manager()->colorPalette->ActiveColorsCount() == 0) {
                w.Open(nullptr);
                v = w.view();
            }
            tv::ColorPalette* p = w.manager()->colorPalette.get();
            for (int i = 0; i < static_cast<int>(p->paletteColorButtons.size()); ++i)
                if (!p->GetPaletteColor(i)->hidden()) {
                    p->GetPaletteColor(i)->Select();
                    break;
                }
            w.host->Step(40);
            for (size_t k = 0; k < v->colorAreas.size(); ++k)
                if (v->colorAreas[k]->colorInd == v->currentCIIndex && !v->colorAreas[k]->manuallyColored)
                    left.push_back(k);
        }
        const size_t k = left.back();
        left.pop_back();
        const tv::Transform::Affine m = v->transform()->localToWorld();
        const tv::Vec2 at = m.Apply(v->viewTemplate->colorAreas[k].numberPosition);
        tv::GraphicRaycasterHelper* helper = w.manager()->graphicRaycasterHelper.get();
        state.ResumeTiming();
        const bool hit = helper->Examine(at);
        state.PauseTiming();
        painted += hit && v->colorAreas[k]->manuallyColored;
        w.host->Step();
        state.ResumeTiming();
    }
    state.counters["painted"] = painted;
}
BENCHMARK(BM_TapToPaintDecision)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_IdleViewFrame(benchmark::State& state) {
    World& w = TheWorld();
    w.Open(nullptr);
    w.Settle();
    for (auto _ : state) w.host->Step();
    const tv::PictureComposite::Stats s = w.backing()->lastStats();
    state.counters["redrawn"] = s.fullPictures + s.areaRedraws + s.screenRefreshes + s.screenPatches;
}
BENCHMARK(BM_IdleViewFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AnimatingFrameAtMaxScale(benchmark::State& state) {
    World& w = TheWorld();
    w.Open(nullptr);
    w.Settle();
    tv::UIPictureColorizer* v = w.view();
    tv::ColorizerSceneManager* m = w.manager();
    // Zoomed in to the limit over the middle of the frame, on the area there.
    tv::RectTransform* frame = m->picScrollParent.get();
    const tv::Vec2 centre = frame->transform()->localToWorld().Apply(frame->rect().center());
    m->pictureZoom->ZoomAbout(centre, 100);
    w.host->Step(30);
    const tv::Vec2 local = v->transform()->InverseTransformPoint(centre);
    tv::ColorArea* area = nullptr;
    for (auto& r : v->colorAreas) {
        tv::RectTransform* rt = tv::RectTransform::Get(r->gameObject());
        const tv::Vec2 c = rt->transform()->localPosition().xy(), half = rt->sizeDelta() * 0.5f;
        if (local.x >= c.x - half.x && local.x < c.x + half.x && local.y >= c.y - half.y &&
            local.y < c.y + half.y)
            area = r.get();
    }
    bool toColour = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Always under way: a fade between white and the area's colour, started anew when done.
        if (area && !area->ColorAnimRunning()) {
            area->ColorChangeAnim(toColour ? area->colorMain : tv::Color::White(), true, 0.5f);
            toColour = !toColour;
        }
        state.ResumeTiming();
        w.host->Step();
    }
    const tv::PictureComposite::Stats s = w.backing()->lastStats();
    state.counters["scale"] = v->transform()->localScale().x;
    state.counters["area_redraws"] = s.areaRedraws;
    state.counters["patches"] = s.screenPatches;
}
BENCHMARK(BM_AnimatingFrameAtMaxScale)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
