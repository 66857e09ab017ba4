// One frame's tween pass with many running tweens, and many animators playing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Fills a scene with as many tweens as the argument asks for, then times the manager's advance
// alone: the engine ticks once during set-up and not inside the timed loop, so other per-frame
// work stays out of the figure.
void BM_TweenPass(benchmark::State& state) {
    tv::Engine engine;
    tv::TweenManager tweens(engine);
    engine.scenes().Register("Bench", [](tv::Scene&) {});
    engine.scenes().LoadScene("Bench");
    engine.Tick(1.0 / 60.0);
    const int count = static_cast<int>(state.range(0));
    tv::Scene& scene = *engine.scenes().activeScene();
    for (int i = 0; i < count; ++i) {
        tv::Transform* t = scene.CreateGameObject("t")->transform();
        // Endless yoyo loops so the set stays the same size for the whole run.
        switch (i % 3) {
            // With the registered count of 1000, indices 0 to 999 give 334 moves, 333 scales and
            // 333 shakes.
            case 0:
                tweens.Move(t, {5, 5, 0}, 1).SetLoops(-1, tv::LoopType::Yoyo);
                break;
            case 1:
                tweens.Scale(t, 2, 0.7f).SetLoops(-1, tv::LoopType::Yoyo).SetEase(tv::Ease::OutBack);
                break;
            default:
                tweens.ShakePosition(t, 1, 0.1f, 20).SetLoops(-1);
                break;
        }
    }
    for (auto _ : state) {
        tweens.Advance(1 / 60.0f, 1 / 60.0f);
        benchmark::ClobberMemory();
    }
    // Counts tweens rather than passes, so the reported rate is tweens per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Builds its animators in the scene's registered callback, all sharing one controller and clip,
// then times the animator pass by itself.
void BM_AnimatorPass(benchmark::State& state) {
    tv::Engine engine;
    tv::AnimatorSystem animators;
    animators.Install(engine);
    auto clip = std::make_shared<tv::AnimationClip>("pulse", true);
    clip->AddTrack("alpha", {{0, 0}, {0.5f, 1}, {1, 0}})
        .AddTrack("scale", {{0, 1}, {1, 1.2f}})
        .AddEvent(0.5f, "Mid");
    auto controller = std::make_shared<tv::AnimatorController>();
    controller->AddState("pulse", clip);
    const int count = static_cast<int>(state.range(0));
    float sink = 0;
    // Captures count, controller and sink by reference, so the scene has to be loaded while these
    // locals are alive.
    engine.scenes().Register("Bench", [&](tv::Scene& s) {
        for (int i = 0; i < count; ++i) {
            auto* a = s.CreateGameObject("a")->AddComponent<tv::Animator>();
            a->SetController(controller);
            // Both setters only add to one float, which keeps the receiving side cheap: 1000
            // animators make 2000 bindings.
            a->BindProperty("alpha", [&sink](float v) { sink += v; });
            a->BindProperty("scale", [&sink](float v) { sink += v; });
        }
    });
    engine.scenes().LoadScene("Bench");
    engine.Tick(1.0 / 60.0);
    for (auto _ : state) {
        animators.Animate(engine);
        // Marks the sum as used, so the compiler cannot drop the setters' additions.
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
