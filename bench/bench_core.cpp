// One frame of the bare engine with many active behaviours whose Update is trivial.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

// Fills a scene with objects that each carry one Spin, then times single engine ticks over them.
// No system is added to the engine, so physics and a window play no part.
class Spin : public tv::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    tv::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.scenes().Register("Bench", [count](tv::Scene& s) {
        for (int i = 0; i < count; ++i) s.CreateGameObject("spin")->AddComponent<Spin>();
    });
    engine.scenes().LoadScene("Bench");
    // A pending load is carried out inside a tick, so these untimed ticks keep the scene's
    // building out of the measurement.
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);
    for (auto _ : state) {
        engine.Tick(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
