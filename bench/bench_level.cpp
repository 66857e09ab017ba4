// The level as a player feels it: "DotGameScene" played by the autoplay bot,
// frame cost without drawing (no window: cameras, visibility and everything
// else run). Reports the median and the 99th percentile of single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Scene.h"
#include "host/TestHost.h"

namespace {

void BM_AutoplayLevelFrame(benchmark::State& state) {
    tv::test::TestHost::Options o;
    o.autoplay = true;
    tv::test::TestHost host(o);
    host.Load("DotGameScene");
    host.Step(120);  // past the start-up and the first lines
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        host.Step();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["max_us"] = frames.back();
    }
    state.counters["timeScale"] = host.engine().time().timeScale;
    if (auto* ball = host.scene().Find("Dot")) state.counters["ballY"] = ball->transform()->position().y;
    state.counters["objects"] = static_cast<double>(host.scene().objects().size());
}
// Two minutes of game time per repetition: deaths, replays and long climbs included.
BENCHMARK(BM_AutoplayLevelFrame)->Iterations(7200)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
