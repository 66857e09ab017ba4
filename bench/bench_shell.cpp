// The shell as a player feels it, side by side in one run:
//  - building "LevelSelection" with every picture (cold: a fresh runtime, nothing cached),
//    from the load request to the path's first frame;
//  - the work of a whole change of scene, Home to the path through "Loading": every frame
//    from the click to the path's first frame, run back to back with a fixed 1/60 s step,
//    so the 0.3 s the loading screen stays up is game time and what is timed is work; and
//    that work beyond what the loading screen's plain frames cost;
//  - the loading screen's frames while the path builds behind it (the longest one counts).
// The share of the first two that goes to giving memory back after the change of scene is
// reported beside them (memory_release_), and the cold build's page faults: pages given back
// before it are faulted in again by it.
// All in a headless window with its software renderer, so drawing is part of the cost. The
// change is paired with the bare floor of as many frames: SDL alone clearing, copying one
// full-screen texture and presenting, on the same renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Paired.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Window.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/MemoryRelease.h"
#include "engine/ui/Button.h"
#include "host/TestHost.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::unique_ptr<tv::test::TestHost> Host() {
    tv::test::TestHost::Options o;
    o.window = true;
    return std::make_unique<tv::test::TestHost>(o);
}

void Report(benchmark::State& state, std::vector<double> v, const char* prefix) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    state.counters[std::string(prefix) + "median_ms"] = v[v.size() / 2];
    state.counters[std::string(prefix) + "max_ms"] = v.back();
}

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double ReleaseMs(tv::test::TestHost& host) {
    return host.engine().Get<tv::MemoryRelease>()->totalSeconds() * 1000;
}

void BM_BuildLevelSelectionCold(benchmark::State& state) {
    std::vector<double> builds, pictures, releases, faults;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = Host();
        host->Load("Home");
        const double released = ReleaseMs(*host);
        const long faulted = MinorFaults();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        host->engine().scenes().LoadScene("LevelSelection");
        host->Step();  // built at the end of this frame
        host->Step();  // its first frame: statuses, focus, the first animation step, drawn
        builds.push_back(Ms(Clock::now() - t0));
        faults.push_back(static_cast<double>(MinorFaults() - faulted));
        releases.push_back(ReleaseMs(*host) - released);
        state.PauseTiming();
        // Not part of the build: the pictures decode behind it and come in when ready.
        host->engine().Get<tv::AsyncTextureLoader>()->WaitAll();
        pictures.push_back(Ms(Clock::now() - t0));
        host.reset();
        state.ResumeTiming();
    }
    Report(state, builds, "build_");
    Report(state, releases, "memory_release_");
    if (!faults.empty()) {
        std::sort(faults.begin(), faults.end());
        state.counters["page_faults_median"] = faults[faults.size() / 2];
    }
    Report(state, pictures, "pictures_decoded_");
}
BENCHMARK(BM_BuildLevelSelectionCold)->Iterations(15)->Unit(benchmark::kMillisecond);

// Frames from the click on "Play" until the path's first frame; returns their costs.
std::vector<double> ChangeHomeToPath(tv::test::TestHost& host, int& loadingFrames) {
    std::vector<double> frames;
    loadingFrames = 0;
    host.engine().scenes().activeScene()->Find("PlayButton")->GetComponent<tv::Button>()->Press();
    bool arrived = false;
    for (int i = 0; i < 600 && !arrived; ++i) {
        const bool arriving = host.engine().scenes().ActiveSceneName() == "LevelSelection";
        const auto t0 = Clock::now();
        host.Step();
        frames.push_back(Ms(Clock::now() - t0));
        if (host.engine().scenes().ActiveSceneName() == "Loading") ++loadingFrames;
        arrived = arriving;  // the path has had its first frame
    }
    return frames;
}

/// SDL alone drawing `frames` full-screen frames on the host's renderer; milliseconds.
double BareFrames(tv::test::TestHost& host, int frames) {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(host.engine().Get<tv::Window>()->nativeRenderer());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xff336699u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    const double ms = Ms(Clock::now() - t0);
    SDL_DestroyTexture(t);
    return ms;
}

void BM_SceneChangeWork(benchmark::State& state) {
    auto host = Host();
    std::vector<double> totals, extras, longest, releases;
    int loadingFrames = 0;
    bench::Pair& pair = bench::PairFor("scene change Home -> level path through Loading", "ms", "Tovanel",
                                       "bare SDL, as many full-screen frames");
    for (auto _ : state) {
        state.PauseTiming();
        host->Load("Home");
        host->Step(5);
        const double released = ReleaseMs(*host);
        state.ResumeTiming();
        std::vector<double> frames = ChangeHomeToPath(*host, loadingFrames);
        releases.push_back(ReleaseMs(*host) - released);
        double sum = 0;
        for (double f : frames) sum += f;
        totals.push_back(sum);
        state.PauseTiming();
        pair.ours.push_back(sum);
        pair.bare.push_back(BareFrames(*host, static_cast<int>(frames.size())));
        state.ResumeTiming();
        // What the change costs beyond showing "Loading" for its 0.3 s: every frame's cost
        // above a plain loading-screen frame (the median one).
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double plain = sorted[sorted.size() / 2];
        double extra = 0;
        for (double f : frames) extra += std::max(0.0, f - plain);
        extras.push_back(extra);
        longest.push_back(*std::max_element(frames.begin(), frames.end()));
    }
    Report(state, totals, "change_work_");
    Report(state, extras, "change_work_beyond_loading_");
    Report(state, longest, "change_longest_frame_");
    Report(state, releases, "memory_release_");
    state.counters["loading_frames"] = loadingFrames;
}
BENCHMARK(BM_SceneChangeWork)->Iterations(15)->Unit(benchmark::kMillisecond);

// The loading screen's own frames while the path's build steps run behind it, cold.
void BM_LoadingFramesWhilePathBuilds(benchmark::State& state) {
    std::vector<double> all;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = Host();
        host->Load("Home");
        host->Step(5);
        state.ResumeTiming();
        host->engine().scenes().activeScene()->Find("PlayButton")->GetComponent<tv::Button>()->Press();
        for (int i = 0; i < 600 && host->engine().scenes().ActiveSceneName() != "LevelSelection"; ++i) {
            const bool loading = host->engine().scenes().ActiveSceneName() == "Loading";
            const auto t0 = Clock::now();
            host->Step();
            if (loading) all.push_back(Ms(Clock::now() - t0));
        }
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    Report(state, all, "loading_frame_");
}
BENCHMARK(BM_LoadingFramesWhilePathBuilds)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
