// What a panel's animation costs a frame, without drawing: the level ("DotGameScene",
// picture 1) paused, its pause panel (an objectives panel with its colour row) either
// opening and closing without a break or resting open. Both run at time scale 0, so
// the game itself does the same work in each; the difference is the panel's motion
// (its animator, the properties it sets, the layout that follows).
//  - BM_PausePanelResting: the panel open and still.
//  - BM_PausePanelOpenClose: every frame is part of an opening or a closing.
// Reports the median and the 99th percentile of single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "colouring/ColorInGameManager.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "hud/PlayerPowerResources.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace {

using namespace tv;

struct PausedLevel {
    test::TestHost host;
    PauseAndTimeManager* pause = nullptr;

    PausedLevel() {
        auto* progression =
            test::MakeBehaviour<ColorizersProgression>(host.scene(), "progression", [&](auto& p) {
                p.colorizers = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
            });
        auto* session = test::MakeBehaviour<PlaySession>(host.scene(), "session");
        test::MakeBehaviour<PlayerPowerResources>(host.scene(), "resources");
        progression->SetCurrentColorizer(1, 0);
        session->currentColorizer = progression->colorizers.at(1);
        session->gameMode = ModeGame::undefined;
        host.Load("DotGameScene");
        host.Step();
        host.scene().FindObjectOfType<ColorInGameManager>()->CloseObjectivesPanel();
        host.Step(30);
        pause = host.scene().FindObjectOfType<PauseAndTimeManager>();
    }
};

void Report(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

double TimedStep(test::TestHost& host) {
    const auto t0 = std::chrono::steady_clock::now();
    host.Step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PausePanelResting(benchmark::State& state) {
    PausedLevel level;
    level.pause->TogglePause();
    level.host.AdvanceRealtime(1);  // open and still
    std::vector<double> frames;
    for (auto _ : state) frames.push_back(TimedStep(level.host));
    Report(state, frames);
}
BENCHMARK(BM_PausePanelResting)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_PausePanelOpenClose(benchmark::State& state) {
    PausedLevel level;
    // At 60 frames a second the opening (0.32 s) takes 20 frames and the closing
    // (0.22 s) 14; the next toggle comes as each one ends, so every frame animates.
    int left = 0;
    bool open = false;
    std::vector<double> frames;
    const CanvasGroup* group = level.pause->pausePanel->GetComponent<CanvasGroup>();
    const Transform* card = level.pause->pausePanel->transform()->GetChild(0);
    int moving = 0;
    for (auto _ : state) {
        if (left == 0) {
            level.pause->TogglePause();
            open = !open;
            left = open ? 20 : 14;
        }
        frames.push_back(TimedStep(level.host));
        --left;
        // A frame of motion: the panel is fading or its card is not at rest.
        if ((group->alpha > 0.001f && group->alpha < 0.999f) || card->localScale().x != 1) ++moving;
    }
    Report(state, frames);
    state.counters["moving_frames_pct"] =
        100.0 * moving / static_cast<double>(std::max<size_t>(1, frames.size()));
}
BENCHMARK(BM_PausePanelOpenClose)->Iterations(3400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
