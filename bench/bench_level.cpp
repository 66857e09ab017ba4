// The level as a player feels it: "DotGameScene" played by the autoplay bot,
// frame cost without drawing (no window: cameras, visibility and everything
// else run). Reports the median and the 99th percentile of single frames, for
// the level as it starts and for the top difficulty level held all the way, each with
// the boot's sound manager and without it (what the sounds cost a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "host/TestHost.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/catalogue/Levels.h"
#include "shell/SoundManager.h"

namespace {

void HoldTopDifficulty(tv::Scene& scene) {
    // Every replay makes a new generator, which starts at level 0: put it back on top.
    auto* gen = scene.FindObjectOfType<tv::ObstacleGenerator>();
    auto* levels = scene.FindObjectOfType<tv::Levels>();
    if (!gen || !levels || levels->difficultyLevels.empty()) return;
    const int top = static_cast<int>(levels->difficultyLevels.size()) - 1;
    if (gen->currentGenLevelIndex != top) gen->SetCurrentLevel(top);
}

// One seeded climb is one trajectory: a change that moves a single early event (a point
// group firing, a pickup landing elsewhere) sends the whole run down another path with
// other obstacles on screen. Four seeds of half a minute each measure the level's cost,
// not one path's.
constexpr uint64_t kSeeds[] = {12345, 2024, 777, 31337};
constexpr int kFramesPerSeed = 1800;

std::unique_ptr<tv::test::TestHost> StartLevel(uint64_t seed, bool sound) {
    tv::test::TestHost::Options o;
    o.autoplay = true;
    o.seed = seed;
    auto host = std::make_unique<tv::test::TestHost>(o);
    if (tv::SoundManager* m = tv::SoundManager::instance.get(); m && !sound)
        host->engine().Destroy(m->gameObject());
    host->Load("DotGameScene");
    host->Step(120);  // past the start-up and the first lines
    return host;
}

void BM_AutoplayLevelFrame(benchmark::State& state) {
    const bool top = state.range(0) != 0;
    const bool sound = state.range(1) != 0;
    std::unique_ptr<tv::test::TestHost> host;
    std::vector<double> frames;
    frames.reserve(1 << 16);
    size_t objects = 0;
    int64_t n = 0;
    for (auto _ : state) {
        if (n % kFramesPerSeed == 0) {
            state.PauseTiming();
            host.reset();  // one runtime at a time: the old one goes before the next boots
            host = StartLevel(kSeeds[(n / kFramesPerSeed) % std::size(kSeeds)], sound);
            state.ResumeTiming();
        }
        ++n;
        if (top) HoldTopDifficulty(host->scene());
        auto t0 = std::chrono::steady_clock::now();
        host->Step();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        objects = std::max(objects, host->scene().objects().size());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["max_us"] = frames.back();
    }
    state.counters["peak_objects"] = static_cast<double>(objects);
}
// Two minutes of game time per repetition over four seeds: deaths, replays and long climbs included.
BENCHMARK(BM_AutoplayLevelFrame)
    ->ArgNames({"top", "sound"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(7200)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
